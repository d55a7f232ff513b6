#pragma once

#include "app/SceneLoader.h"

namespace engine::ui {
class Image;
class Label;
class Node;
}  // namespace engine::ui

namespace app {

class UIProgressBarSimple;

// The scene loader drawn with widgets: the loading screen (a night-sky backdrop, a stylised planet,
// the game's name, the progress bar and the version) and the full-screen black fader above it.
// Both live under the interface root's loader layer, over every screen.
class LoadingScreenView : public ISceneLoaderView {
public:
    explicit LoadingScreenView(engine::ui::Node* parent);
    ~LoadingScreenView() override;

    void SetLoadingScreenVisible(bool visible) override;
    void SetProgress(float fraction) override;
    void SetFaderActive(bool active) override;
    void SetFaderAlpha(float alpha) override;
    void SetVersionText(const std::string& text) override;
    bool CoversScreen() const override;

    engine::ui::Node* LoadingCanvas() const { return _loadingCanvas; }
    UIProgressBarSimple* ProgressBar() const { return _bar; }
    engine::ui::Node* FaderCanvas() const { return _faderCanvas; }
    engine::ui::Image* FrontFader() const { return _frontFader; }
    engine::ui::Label* VersionText() const { return _versionText; }

private:
    engine::ui::Node* _parent;
    engine::ui::Node* _loadingCanvas = nullptr;
    engine::ui::Image* _background = nullptr;
    UIProgressBarSimple* _bar = nullptr;
    engine::ui::Node* _faderCanvas = nullptr;
    engine::ui::Image* _frontFader = nullptr;
    engine::ui::Label* _versionText = nullptr;
};

}  // namespace app
