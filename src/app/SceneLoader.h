#pragma once

#include "core/GameManager.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

#include <functional>
#include <memory>
#include <string>

namespace app {

// What the scene loader shows: the loading screen with its bar and the full-screen fader. The
// windowed game draws these; headless runs and tests use a plain record of the values.
class ISceneLoaderView {
public:
    virtual ~ISceneLoaderView() = default;
    virtual void SetLoadingScreenVisible(bool visible) = 0;
    virtual void SetProgress(float fraction) = 0;
    // The fader's canvas is active only while a fade runs.
    virtual void SetFaderActive(bool active) = 0;
    virtual void SetFaderAlpha(float alpha) = 0;
    virtual void SetVersionText(const std::string& text) = 0;
    // The loading screen is fully in and hides everything under it, so what is beneath (the
    // level's globe while its load ends) need not be drawn.
    virtual bool CoversScreen() const { return false; }
};

// The values a view was last given; what headless runs use.
class RecordingSceneLoaderView : public ISceneLoaderView {
public:
    bool LoadingScreenVisible = false;
    float Progress = 0.0f;
    bool FaderActive = false;
    float FaderAlpha = 0.0f;
    std::string VersionText;
    void SetLoadingScreenVisible(bool visible) override { LoadingScreenVisible = visible; }
    void SetProgress(float fraction) override { Progress = fraction; }
    void SetFaderActive(bool active) override { FaderActive = active; }
    void SetFaderAlpha(float alpha) override { FaderAlpha = alpha; }
    void SetVersionText(const std::string& text) override { VersionText = text; }
};

// Moves between scenes behind a fade to black: fade out, load in the background (optionally
// with the loading screen and its bar), fade back in. Lives for the whole run. Every fade and
// the bar run on real time, so a paused or sped-up game loads in the same time.
class SceneLoader : public engine::Component, public core::SceneLoader {
public:
    static constexpr float FADE_SECONDS = 1.0f;

    explicit SceneLoader(std::shared_ptr<ISceneLoaderView> view = nullptr);

    void LoadSceneAsync(const std::string& sceneName, bool fadeOnStart, bool showLoadingScreen,
                        engine::LoadSceneMode loadSceneMode, std::function<void()> onComplete,
                        bool showProgress) override;
    // At once, replacing the other scenes, with no fade.
    void LoadScene(const std::string& sceneName);

    bool IsLoading() const { return _loading; }
    ISceneLoaderView& View() { return *_view; }
    bool CoversScreen() const { return _view->CoversScreen(); }
    void SetView(std::shared_ptr<ISceneLoaderView> view);

protected:
    void Awake() override;

private:
    engine::Routine FadeThenLoad(std::string sceneName, bool showLoadingScreen, engine::LoadSceneMode mode,
                                 std::function<void()> onComplete, bool showProgress);
    engine::Routine Loading(std::shared_ptr<engine::AsyncOperation> op, bool fadeOnStart, bool showLoadingScreen,
                            std::function<void()> onComplete, bool showProgress);
    engine::Routine Fade(float to);

    std::shared_ptr<ISceneLoaderView> _view;
    float _alpha = 0.0f;
    bool _loading = false;
};

}  // namespace app
