#include "app/Startup.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/l10n/Localization.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace app {

namespace fs = std::filesystem;

namespace {
// The folder holding the running binary, so assets are found wherever the program is started.
std::string ProgramDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path().string();
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : ".";
    SDL_free(base);
    return dir;
}
}  // namespace

bool StartUp(const StartupOptions& options) {
    engine::Log::SetQuiet(options.quiet);
    // MARKETGLOBE_LOG_LEVEL=debug also writes the debugging lines (one a game day, for instance).
    if (const char* env = std::getenv("MARKETGLOBE_LOG_LEVEL"); env && std::string_view(env) == "debug")
        engine::Log::SetMinLevel(engine::LogLevel::Debug);

    std::string settingsFile = options.settingsFile;
    if (settingsFile.empty()) {
        if (const char* env = std::getenv("MARKETGLOBE_SETTINGS"); env && *env) settingsFile = env;
    }
    std::string dataDir;
    if (settingsFile.empty()) {
        // SDL's per-user folder works without a video device.
        char* pref = SDL_GetPrefPath("marketglobe", "marketglobe");
        if (!pref) {
            engine::Log::Error("No per-user data folder is available ({})", SDL_GetError());
            return false;
        }
        dataDir = pref;
        SDL_free(pref);
        settingsFile = (fs::path(dataDir) / "settings.json").string();
    } else {
        dataDir = fs::absolute(settingsFile).parent_path().string();
    }
    engine::Paths::SetDataDir(dataDir);
    engine::Log::OpenFile((fs::path(dataDir) / "marketglobe.log").string());

    std::string assets = options.assetDir;
    if (assets.empty()) {
        if (const char* env = std::getenv("MARKETGLOBE_ASSETS"); env && *env) assets = env;
    }
    if (assets.empty()) {
        // Installed next to the program; in a build tree the data is one folder up.
        fs::path dir = fs::path(ProgramDir());
        std::error_code ec;
        assets = (dir / "assets").string();
        if (!fs::is_directory(assets, ec) && fs::is_directory(dir.parent_path() / "assets", ec))
            assets = (dir.parent_path() / "assets").string();
    }
    engine::Paths::SetAssetDir(assets);

    if (options.seed) engine::Random::SetGlobalSeed(*options.seed);

    engine::SettingsStore::SetMain(engine::SettingsStore(settingsFile));
    engine::SettingsStore::Main().Load();

    // The texts of every screen; the saved language is applied once the progress is read.
    std::string why;
    if (!engine::Localization::Main().LoadFiles(engine::Paths::Asset("l10n/terms.tsv"),
                                                engine::Paths::Asset("l10n/languages.json"), &why))
        engine::Log::Error("The texts could not be read: {}", why);
    return true;
}

void ShutDown() { engine::Log::CloseFile(); }

}  // namespace app
