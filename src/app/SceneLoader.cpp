/*
 * Carries out a scene change as a chain of coroutines that push values into a view frame by frame.
 * LoadSceneAsync either starts FadeThenLoad, which asks for the scene only once the fader is
 * opaque, or asks for it at once; both ways lead to Loading, which fills the bar, fades back in
 * and calls onComplete. The routines share _alpha, so a fade starts where the last one stopped,
 * and _loading stays true from the request until the fade back in has ended.
 */
#include "app/SceneLoader.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace app {

// A null view becomes a recording one here and SetView ignores null, so the methods use _view
// without testing it.
SceneLoader::SceneLoader(std::shared_ptr<ISceneLoaderView> view)
    : _view(view ? std::move(view) : std::make_shared<RecordingSceneLoaderView>()) {}

void SceneLoader::SetView(std::shared_ptr<ISceneLoaderView> view) {
    if (view) _view = std::move(view);
}

void SceneLoader::Awake() {
    Owner()->DontDestroyOnLoad();
    _view->SetVersionText(MG_VERSION);
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    engine::SceneManager::Main().LoadScene(sceneName, engine::LoadSceneMode::Single);
}

void SceneLoader::LoadSceneAsync(const std::string& sceneName, bool fadeOnStart, bool showLoadingScreen,
                                 engine::LoadSceneMode loadSceneMode, std::function<void()> onComplete,
                                 bool showProgress) {
    _loading = true;
    if (fadeOnStart) {
        _view->SetFaderActive(true);
        StartRoutine(FadeThenLoad(sceneName, showLoadingScreen, loadSceneMode, std::move(onComplete), showProgress));
    } else {
        auto op = engine::SceneManager::Main().LoadSceneAsync(sceneName, loadSceneMode);
        StartRoutine(Loading(op, false, showLoadingScreen, std::move(onComplete), showProgress));
    }
}

// Moves the alpha in a straight line from its present value and takes FADE_SECONDS however far it
// has to go: from 0 to 1, a quarter of a second in gives 0.25.
engine::Routine SceneLoader::Fade(float to) {
    const float from = _alpha;
    const float start = engine::Clock::Main().UnscaledTime();
    while (true) {
        float t = std::clamp((engine::Clock::Main().UnscaledTime() - start) / FADE_SECONDS, 0.0f, 1.0f);
        _alpha = from + (to - from) * t;
        _view->SetFaderAlpha(_alpha);
        if (t >= 1.0f) break;
        co_await engine::NextFrame();
    }
}

// The parameters are values because the coroutine goes on running after the caller's arguments are
// gone.
engine::Routine SceneLoader::FadeThenLoad(std::string sceneName, bool showLoadingScreen, engine::LoadSceneMode mode,
                                          std::function<void()> onComplete, bool showProgress) {
    // A loop rather than a waiting lambda that holds the handle: g++ 12 destroys such a
    // temporary of a co_await twice, which releases the handle's state once too often.
    auto fade = StartRoutine(Fade(1.0f));
    while (!fade.Done()) co_await engine::NextFrame();
    auto op = engine::SceneManager::Main().LoadSceneAsync(sceneName, mode);
    StartRoutine(Loading(op, true, showLoadingScreen, std::move(onComplete), showProgress));
}

engine::Routine SceneLoader::Loading(std::shared_ptr<engine::AsyncOperation> op, bool fadeOnStart,
                                     bool showLoadingScreen, std::function<void()> onComplete, bool showProgress) {
    if (!op) {
        // An unknown scene: take the fader away again rather than leave the player in the dark.
        engine::Log::Error("The scene loader was asked for a scene that does not exist");
        _view->SetFaderActive(false);
        _alpha = 0.0f;
        _view->SetFaderAlpha(0.0f);
        _loading = false;
        co_return;
    }
    float progress = 0.0f;
    _view->SetProgress(0.0f);
    _view->SetLoadingScreenVisible(showLoadingScreen);
    if (showProgress) {
        while (!op->IsDone()) {
            // The load itself fills only the first half of the bar: a progress of 0.6 shows as
            // 0.3.
            progress = op->Progress() * 0.5f;
            _view->SetProgress(progress);
            co_await engine::NextFrame();
        }
        // The second half always takes one to two seconds, so the bar is seen to fill.
        while (progress < 1.0f) {
            // Half the bar per second, so from 0.4 it takes 1.2 seconds. The last step can pass 1,
            // hence the min below.
            progress += engine::Clock::Main().UnscaledDeltaTime() * 0.5f;
            _view->SetProgress(std::min(progress, 1.0f));
            co_await engine::NextFrame();
        }
        _view->SetProgress(1.0f);
    } else {
        while (!op->IsDone()) co_await engine::NextFrame();
    }
    // With no fade out before the load the fader is not opaque yet; it is made so here, or the
    // fade in would have nothing to start from.
    if (!fadeOnStart) {
        _view->SetFaderActive(true);
        _alpha = 1.0f;
        _view->SetFaderAlpha(1.0f);
    }
    _view->SetLoadingScreenVisible(false);
    auto fade = StartRoutine(Fade(0.0f));
    while (!fade.Done()) co_await engine::NextFrame();
    _view->SetFaderActive(false);
    // Cleared before the callback, so a callback that starts another load does not have its flag
    // wiped here.
    _loading = false;
    if (onComplete) onComplete();
}

}  // namespace app
