#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

// The program's own options that the commands honour: --seed, --data (the content folder) and
// --assets, given before or after the command.
struct ProgramOptions {
    std::optional<std::uint64_t> Seed;
    std::string DataDir;
    std::string AssetDir;
};

struct SimCommandLine;

// The "sim", "content" and "balance" commands (headless games, the content check and the
// balance report) on the program's command line.
class SimCommands {
public:
    explicit SimCommands(CLI::App& cli);
    ~SimCommands();
    // One of the commands was given.
    bool Requested() const;
    // Runs the command given; the exit code.
    int Run(const ProgramOptions& program);

private:
    std::unique_ptr<SimCommandLine> _line;
};

}  // namespace app
