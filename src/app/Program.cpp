/*
 * Turns the command line into one run of one mode and returns the exit code. Options are bound to
 * variables first, parsing fills them, and then the first request that holds wins: the commands of
 * SimCommands, the globe bake, the interface check, the gallery, the headless run, and otherwise
 * the window. The first two return before StartUp; the others run between StartUp and ShutDown,
 * after a saved game given with --state is checked and stored. Bad arguments or an unusable saved
 * game give 2, a failed bake, start-up or display gives 1.
 */
#include "app/Program.h"

#include "app/HeadlessRunner.h"
#include "app/LaunchOptions.h"
#include "app/LocalizationGlobalParameters.h"
#include "app/PlatformScreens.h"
#include "app/Startup.h"
#include "app/WindowedGame.h"
#include "cli/GalleryCommand.h"
#include "cli/SimCommands.h"
#include "cli/UiCheckCommand.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "state/SaveDocument.h"
#include "tutorial/TutorialScreens.h"

#include "globe/GlobeBake.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace app {

namespace {
// SDL would fall back to a driver that shows nothing; a player without a display should hear so.
bool HasDisplay() {
    // A variable that is set but empty does not count. SDL_VIDEODRIVER is enough by itself, so a
    // run can name a driver with neither display variable set.
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(var);
        if (v && *v) return true;
    }
    return false;
}
}  // namespace

int RunProgram(int argc, char** argv) {
    CLI::App cli{"Market Globe: an economic strategy game on a rotating globe", "marketglobe"};
    cli.set_version_flag("--version", MG_VERSION);
    cli.set_help_all_flag("--help-all", "Print the help of every command and exit");
    // The program's own options may also come after a command: the commands pass what they do not
    // know up to here.
    cli.fallthrough();

    // The options keep references to these variables and write to them during parsing, so they
    // must be declared before the options and live until the parse is done.
    StartupOptions startup;
    HeadlessOptions headless;
    bool runHeadless = false;
    std::uint64_t seed = 0;

    cli.add_option("--settings", startup.settingsFile, "Stored settings file (default: the per-user data folder)");
    cli.add_option("--assets", startup.assetDir, "Folder of the game's data (default: next to the program)");
    // The option is kept as well as its value, because only its count tells a given --seed 0 from
    // no seed at all.
    auto* seedOpt = cli.add_option("--seed", seed, "Makes every random source deterministic");
    std::string dataDir;
    cli.add_option("--data", dataDir, "Content folder of sim, content and balance (default: the game's data)");
    cli.add_flag("--headless", runHeadless, "Run the scenes with no window and no audio");
    auto* framesOpt =
        cli.add_option("--frames", headless.frames, "Frames to run, then exit (windowed: 0 runs until closed)")
            ->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", headless.dt, "Fixed frame step in seconds (headless, and windowed runs of --frames)")
        ->check(CLI::PositiveNumber);

    // `marketglobe globe bake`: rebuilds the globe's baked country list from the map tool's output.
    std::string globeDir = "data/globe";
    auto* globeCmd = cli.add_subcommand("globe", "Globe authoring commands");
    auto* bakeCmd = globeCmd->add_subcommand("bake", "Rebake the country list and the shuffled mask pixel lists");
    bakeCmd->add_option("--dir", globeDir, "Folder with markets.json and maskkey.png (default: data/globe)");
    GalleryOptions gallery;
    AddGalleryOptions(cli, gallery);
    SimCommands simCommands(cli);
    RegisterPlatformScreens();
    tutorial::RegisterTutorialScreens(gameui::GameScreens());
    // The texts' {[PLAYER_COUNTRY]} and the like, for the shots and checks of screens too.
    LocalizationGlobalParameters::Register();
    UiCheckOptions uiCheck;
    AddUiCheckCommand(cli, uiCheck);

    WindowedOptions windowed;
    // This is the shared object, so the parsed faction, industry and rivals land where the menu
    // scene reads them later.
    LaunchOptions& launch = Launch();
    cli.add_option("--screenshot", windowed.screenshot, "Write a PNG of the last of --frames frames and exit");
    cli.add_option("--input", windowed.input, "Play an input script in the window (at a fixed step), then exit");
    std::string stateFile;
    cli.add_option("--state", stateFile,
                   "Start from this saved game (kept apart from your own progress unless --settings is given)");
    cli.add_option("--width", windowed.width, "Window width in points")->check(CLI::PositiveNumber);
    cli.add_option("--height", windowed.height, "Window height in points")->check(CLI::PositiveNumber);
    cli.add_flag("--dev", windowed.devOverlay, "Start with the developer overlay shown (F1 toggles it)");
    auto* factionOpt = cli.add_option("--faction", launch.Faction, "Faction of a new game (e.g. US)");
    auto* industryOpt = cli.add_option("--industry", launch.Industry, "Industry of a new game (e.g. Electrocars)");
    auto* rivalsOpt =
        cli.add_option("--rivals", launch.Rivals, "Rivals in a new game, 4 to 8")->check(CLI::Range(4, 8));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help and version requests as parse errors too, with exit code 0; cli.exit
        // prints their text and returns that code.
        if (e.get_exit_code() == 0) return cli.exit(e);  // --help, --version
        // One line, and exit code 2, for any bad argument.
        std::string what = e.what();
        std::replace(what.begin(), what.end(), '\n', ' ');
        std::fprintf(stderr, "marketglobe: %s\n", what.c_str());
        return 2;
    }
    if (seedOpt->count() > 0) startup.seed = seed;
    // A scripted run plays the same every time: seeded unless a seed is given.
    else if (!windowed.input.empty())
        startup.seed = 1;
    // These commands get only a seed given by the user, not the 1 that an input script sets.
    if (simCommands.Requested())
        return simCommands.Run({seedOpt->count() > 0 ? std::optional(seed) : std::nullopt, dataDir, startup.assetDir});
    if (bakeCmd->parsed()) return globe::BakeGlobeData(globeDir) ? 0 : 1;
    // What counts is that an option was given, not its value: --rivals 6 equals the default and
    // still asks for a new game. The options left out keep their defaults, so --rivals 4 alone
    // means US, Electrocars and 4 rivals.
    launch.ForceNewGame = factionOpt->count() + industryOpt->count() + rivalsOpt->count() > 0;
    // A saved game alone skips the menu but leaves ForceNewGame false, so it can be resumed.
    launch.SkipMenu = launch.ForceNewGame || !stateFile.empty();

    // This has to come before StartUp, which receives the settings path. The process number in the
    // folder name keeps runs at the same time apart.
    if (!stateFile.empty() && startup.settingsFile.empty()) {
        // A saved game to look at must not take the place of the player's own progress.
        auto dir = std::filesystem::temp_directory_path() / ("marketglobe-state-" + std::to_string(::getpid()));
        std::error_code ec;
        // Clears what an earlier process with the same number may have left, so its settings are
        // not picked up.
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir, ec);
        startup.settingsFile = (dir / "settings.json").string();
    }
    if (!StartUp(startup)) return 1;
    if (!stateFile.empty()) {
        auto text = engine::ReadTextFile(stateFile);
        std::string why;
        // The reason is filled in only for text that was read but refused; a missing text gets its
        // own message.
        if (!text || !core::SaveDocument::Read(*text, &why)) {
            std::fprintf(stderr, "marketglobe: %s: no saved game (%s)\n", stateFile.c_str(),
                         text ? why.c_str() : "cannot be read");
            ShutDown();
            return 2;
        }
        // The text is stored as it was read, under the key of the saved game, before any mode
        // runs. It takes the place of a saved game already held there.
        engine::SettingsStore::Main().SetString(core::SaveDocument::SETTINGS_KEY, *text);
    }
    int code = 0;
    if (uiCheck.requested) {
        code = RunUiCheck(uiCheck);
    } else if (GalleryRequested(gallery)) {
        code = RunGalleryCommand(gallery);
    } else if (runHeadless) {
        code = RunHeadless(headless);
    } else {
        // Without a display the check stops here and SDL_Init is not called, which is why the
        // message below has two possible reasons.
        if (!HasDisplay() || SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr,
                         "marketglobe needs a display to open its window (%s); use --headless to run without one\n",
                         HasDisplay() ? SDL_GetError() : "neither DISPLAY nor WAYLAND_DISPLAY is set");
            ShutDown();
            return 1;
        }
        // The default of 600 frames holds for headless runs only. A window gets 0, and so runs
        // until closed, unless --frames was given.
        windowed.frames = framesOpt->count() > 0 ? headless.frames : 0;
        windowed.dt = headless.dt;
        code = RunWindowed(windowed);
        SDL_Quit();
    }
    ShutDown();
    return code;
}

}  // namespace app
