#pragma once

#include "engine/ui/InputBlocker.h"
#include "engine/ui/Screen.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
class InputBlocker;
}  // namespace engine::ui

namespace gameui {
class UIModalWindow;
}

namespace tutorial {

class SpotlightMask;
class TapArea;
class TutorialHand;

// The tutorial's layer over the whole interface: a fader, an invisible input blocker, the
// spotlight mask, the text window with an invisible "show the whole text" layer, an invisible
// "tap anywhere" layer, the three pointing hands, and a place to lift one element of the game's
// interface above all that, where it stays usable. It sits on the overlay stack, above the
// game's screens, whose input it can switch off. The back key ends whatever the script is
// waiting for, so a tutorial never holds the player.
class TutorialBaseView : public engine::ui::Screen {
public:
    TutorialBaseView();
    ~TutorialBaseView() override;

    // The size of the interface camera the mask scale is given for: a target's mask is scaled
    // to ((w + 20) * s / 23, (h + 20) * s / 23), and a scale shows a hole of scale * 23 / s.
    float uiCameraSize = 5.0f;
    static glm::vec2 MaskScale(glm::vec2 targetSize, float cameraSize);

    // The game's interface, whose input the tutorial switches off while it holds the screen.
    void SetMainRaycaster(engine::ui::Node* mainInterface) { _mainRaycaster = mainInterface; }

    void Activate();
    void Deactivate();
    void ActivateMainRaycaster(bool enabled);
    // Lifts an element above the overlay where it is now on the screen (one at a time: one
    // already lifted goes back first), and puts it back under its own parent, in its own place.
    void ChangeParentTransform(engine::ui::Node* target);
    void ResetParentTransform(engine::ui::Node* target);
    engine::ui::Node* Lifted() const { return _lifted; }

    // A spotlight on a target (offset in its units, y down), or at a canvas point with a scale.
    void ShowMask(engine::ui::Node* target, glm::vec2 offset, bool roundMask);
    void ShowMask(engine::ui::Node* target, bool roundMask) { ShowMask(target, {0, 0}, roundMask); }
    void ShowMask(glm::vec2 canvasPos, glm::vec2 scale, bool roundMask);
    void HideMask();
    // The round spotlight on the globe the first-launch walk turns and zooms under.
    void ShowGlobeMask();
    // The scale the shown mask was given (the rule above for a target).
    glm::vec2 MaskScaleShown() const { return _maskScale; }
    void ShowTapHand(engine::ui::Node* target, glm::vec2 offset);
    // Where the text window goes for a script's position (reference units from the centre, y
    // down): there, unless it would cover what the step shows (the spotlight's hole, the lifted
    // element, the tapping hand, and `alsoClear`); then right above, below or beside that,
    // whichever is nearest and fits on the screen. The scripts' positions suit a 16:9 screen;
    // on a taller or narrower one they could put the window over the very thing it explains.
    glm::vec2 WindowPlace(glm::vec2 pos, const std::vector<engine::ui::Node*>& alsoClear = {});

    engine::ui::Node* Fader() const { return _fader; }
    engine::ui::Node* RaycastBlocker() const { return _raycastBlocker; }
    engine::ui::Node* MainRaycaster() const { return _mainRaycaster; }
    gameui::UIModalWindow* ModalWindow() const { return _modalWindow; }
    TutorialHand* RotationHand() const { return _rotationHand; }
    TutorialHand* ZoomingHand() const { return _zoomingHand; }
    TutorialHand* TapHand() const { return _tapHand; }
    TapArea* TransparentButton() const { return _transparentButton; }
    TapArea* TransparentButtonSkipText() const { return _transparentButtonSkipText; }
    SpotlightMask* Mask() const { return _mask; }

    // The back key, counted until a wait of the script takes it.
    bool OnBack() override;
    // True once when back was pressed since the last call (the waiting step then ends).
    bool TakeBack();

    // The shown overlay in a stack of the game (the one the program keeps for tutorials).
    static TutorialBaseView* Find(engine::ui::Node* root);

private:
    void PutBack();

    engine::ui::Node* _fader = nullptr;
    engine::ui::InputBlocker* _raycastBlocker = nullptr;
    engine::ui::Node* _mainRaycaster = nullptr;
    gameui::UIModalWindow* _modalWindow = nullptr;
    SpotlightMask* _mask = nullptr;
    TapArea* _transparentButton = nullptr;
    TapArea* _transparentButtonSkipText = nullptr;
    TutorialHand* _rotationHand = nullptr;
    TutorialHand* _zoomingHand = nullptr;
    TutorialHand* _tapHand = nullptr;
    engine::ui::Node* _liftLayer = nullptr;
    engine::ui::Node* _handLayer = nullptr;
    glm::vec2 _maskScale{0};
    int _backPresses = 0;

    // The element lifted above the overlay and where it came from.
    engine::ui::Node* _lifted = nullptr;
    engine::ui::Node* _targetParent = nullptr;
    // The hidden stand-in that keeps its place, and whether that is still there.
    engine::ui::Node* _place = nullptr;
    std::shared_ptr<bool> _placeAlive;
    glm::vec2 _savedAnchorMin{0}, _savedAnchorMax{0}, _savedPivot{0}, _savedPosition{0}, _savedSize{0};
    engine::Subscription _liftedClosed;
};

}  // namespace tutorial
