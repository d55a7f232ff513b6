#pragma once

// A temporary path that belongs to this test process alone: several builds' tests (a normal and a
// sanitizer pass, or two checkouts) may run at the same time on one machine, and a fixed name
// would let one delete or overwrite another's files mid-test.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

inline std::filesystem::path OwnTempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

}  // namespace testing_support
