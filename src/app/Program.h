#pragma once

#include <string>
#include <vector>

namespace app {

// Runs the program with its command line; returns the process exit code.
int RunProgram(int argc, char** argv);

}  // namespace app
