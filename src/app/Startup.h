#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What every mode of the program sets up the same way: data folder, log, settings, seed.
struct StartupOptions {
    std::string settingsFile;  // --settings or MARKETGLOBE_SETTINGS; empty: the per-user folder
    std::string assetDir;      // --assets; empty: next to the program
    std::optional<std::uint64_t> seed;
    bool quiet = false;
};

// Returns false (after printing why) when the program cannot go on.
bool StartUp(const StartupOptions& options);
void ShutDown();

}  // namespace app
