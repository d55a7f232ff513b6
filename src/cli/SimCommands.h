#pragma once

#include <optional>

namespace app {

// The "sim" and "content" commands: headless games and the content check. Returns the exit code
// when the command line is one of them, nothing otherwise.
std::optional<int> TryRunSimCommands(int argc, char** argv);

}  // namespace app
