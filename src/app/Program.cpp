#include "app/Program.h"

#include "app/HeadlessRunner.h"
#include "app/SimCommands.h"
#include "app/Startup.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <cstdio>

namespace app {

int RunProgram(int argc, char** argv) {
    if (auto code = TryRunSimCommands(argc, argv)) return *code;
    CLI::App cli{"Market Globe: an economic strategy game on a rotating globe", "marketglobe"};
    cli.set_version_flag("--version", MG_VERSION);

    StartupOptions startup;
    HeadlessOptions headless;
    bool runHeadless = false;
    std::uint64_t seed = 0;

    cli.add_option("--settings", startup.settingsFile, "Stored settings file (default: the per-user data folder)");
    cli.add_option("--assets", startup.assetDir, "Folder of the game's data (default: next to the program)");
    auto* seedOpt = cli.add_option("--seed", seed, "Makes every random source deterministic");
    cli.add_flag("--headless", runHeadless, "Run the scenes with no window and no audio");
    cli.add_option("--frames", headless.frames, "Frames to run (headless)")->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", headless.dt, "Fixed frame step in seconds (headless)")->check(CLI::PositiveNumber);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (seedOpt->count() > 0) startup.seed = seed;

    if (!StartUp(startup)) return 1;
    int code = 0;
    if (runHeadless) {
        code = RunHeadless(headless);
    } else {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "marketglobe needs a display to open its window (%s); use --headless to run without one\n",
                         SDL_GetError());
            ShutDown();
            return 1;
        }
        SDL_Quit();
        engine::Log::Info("The window is not built yet; running the headless game instead");
        code = RunHeadless(headless);
    }
    ShutDown();
    return code;
}

}  // namespace app
