/*
 * Brings a run from the first scene to the menu, and holds the launch options and content for it.
 * Start takes the scene loader and game manager from the live scenes, then works in a fixed order:
 * content, manager, language, audio, menu. The language and audio steps read the state the manager
 * holds after Init, so they cannot come earlier. StartLaunchGame is a separate entry that Start
 * does not call; it works on a manager handed to it.
 */
#include "app/ApplicationLauncher.h"

#include "app/LocalizationGlobalParameters.h"
#include "app/SceneLoader.h"
#include "audio/AudioManager.h"
#include "audio/LauncherAudio.h"
#include "content/ContentLoader.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/l10n/Localization.h"
#include "rules/ContentCheck.h"

#include <cstdio>

namespace app {

// One instance made on the first call and returned by reference, so a change made through it is
// seen by every later caller.
LaunchOptions& Launch() {
    static LaunchOptions options;
    return options;
}

std::shared_ptr<core::ContentSet> LoadGameContent() {
    static std::shared_ptr<core::ContentSet> cached;
    static std::string cachedDir;
    const std::string dir = engine::Paths::Asset("content");
    // The cache holds for one folder: a changed asset folder loads again. A failed load returns
    // before anything is stored, so the next call tries again.
    if (cached && cachedDir == dir) return cached;
    auto result = core::LoadAndCheckContent(dir);
    if (!result.Ok()) {
        engine::Log::Error("The content in {} has {} problem(s); the game cannot start:", dir, result.Errors.size());
        for (auto& e : result.Errors) engine::Log::Error("  {}", e);
        return nullptr;
    }
    cached = result.Content;
    cachedDir = dir;
    return cached;
}

bool StartLaunchGame(core::GameManager& manager, const LaunchOptions& options) {
    auto& state = manager.GameState();
    // The pointer tests come before the country test, which reads through Level. A save failing
    // any of them falls through to a new game.
    if (!options.ForceNewGame && state.ResumeGame && state.Level && state.Level->Player &&
        !state.Level->Countries.empty()) {
        engine::Log::Info("Resuming the saved game");
        manager.ResumeGame();
        return true;
    }
    // The names are parsed only on this path, so a misspelt faction does not stop a saved game
    // from resuming.
    auto fraction = core::EnumFromName<core::FractionId>(options.Faction);
    auto industry = core::EnumFromName<core::IndustryId>(options.Industry);
    if (!fraction || !industry) {
        engine::Log::Error("Unknown faction \"{}\" or industry \"{}\"", options.Faction, options.Industry);
        return false;
    }
    manager.NewGame(*fraction, *industry, options.Rivals);
    if (!state.Level || !state.Level->Player) {
        engine::Log::Error("No new game for faction {} in industry {}", options.Faction, options.Industry);
        return false;
    }
    return true;
}

void ApplicationLauncher::Start() {
    // The scene loader has already moved to the objects kept across scenes.
    auto& scenes = engine::SceneManager::Main();
    auto* loader = scenes.FindObjectOfType<SceneLoader>();
    auto* manager = scenes.FindObjectOfType<core::GameManager>();
    if (!loader || !manager) {
        engine::Log::Error("The launcher scene lacks its scene loader or game manager");
        return;
    }
    auto content = LoadGameContent();
    if (!content) {
        // Nothing sound to play with: stop here, with the list above, rather than later in a game.
        std::fprintf(stderr,
                     "marketglobe: the game's content is invalid (the log lists every problem); it cannot start\n");
        // This only asks for the quit; the return keeps the null content from reaching the
        // manager.
        engine::RequestQuit(3);
        return;
    }
    manager->SetContent(content);
    manager->Init(loader);
    LocalizationGlobalParameters::Register();

    // The saved language, once the progress is known.
    auto& l10n = engine::Localization::Main();
    int language = manager->GameState().CurrentLanguageIndex;
    // With 5 languages, 0 to 4 are taken; -1 or 5 leaves the current language as it is.
    if (language >= 0 && language < static_cast<int>(l10n.Languages().size())) l10n.SetCurrentLanguage(language);

    // The audio for the whole run: the music's maximum volume, then the saved switches.
    if (auto* audioManager = scenes.FindObjectOfType<audio::AudioManager>()) {
        audio::StartLauncherAudio(*audioManager, manager->GameState());
    } else {
        engine::Log::Warning("The launcher scene lacks its audio manager; the game stays silent");
    }

    // The callback captures nothing, so it does not depend on this component still being alive.
    loader->LoadSceneAsync(
        MAIN_MENU_SCENE_NAME, false, true, engine::LoadSceneMode::Additive,
        [] { engine::SceneManager::Main().UnloadSceneAsync(START_SCENE_NAME); }, true);
}

}  // namespace app
