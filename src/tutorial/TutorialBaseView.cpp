#include "tutorial/TutorialBaseView.h"

#include "tutorial/TutorialWidgets.h"
#include "ui/UIModalWindow.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace tutorial {

using namespace engine::ui;
using engine::Rect;

TutorialBaseView::TutorialBaseView() : Screen("Tutorial", Kind::Full) {
    destroyOnClose = false;
    closeOnBack = false;
    Node* body = Body();

    auto* fader = body->Add<Image>("Fader");
    fader->Stretch();
    fader->SetColorRole(ColorRole::Background, 0.72f);
    _fader = fader;

    _mask = body->Add<SpotlightMask>();
    _mask->Hide();

    _raycastBlocker = body->Add<InputBlocker>();
    _raycastBlocker->name = "RaycastBlocker";
    _raycastBlocker->Stretch();
    _raycastBlocker->SetColor({0, 0, 0, 0});

    _transparentButton = body->Add<TapArea>("TransparentButton");
    _transparentButton->Hide();
    _transparentButtonSkipText = body->Add<TapArea>("TransparentButtonSkipText");
    _transparentButtonSkipText->Hide();

    _modalWindow = body->Add<gameui::UIModalWindow>(true, glm::vec2{1000, 440});
    _modalWindow->Hide();

    _liftLayer = body->Add<Node>("LiftLayer");
    _liftLayer->Stretch();
    _handLayer = body->Add<Node>("Hands");
    _handLayer->Stretch();
    _rotationHand = _handLayer->Add<TutorialHand>("RotationHand", TutorialHand::Gesture::Rotate);
    _rotationHand->anchorMin = _rotationHand->anchorMax = {0.5f, 0.5f};
    _rotationHand->position = {250, 120};
    _zoomingHand = _handLayer->Add<TutorialHand>("ZoomingHand", TutorialHand::Gesture::Zoom);
    _zoomingHand->anchorMin = _zoomingHand->anchorMax = {0.5f, 0.5f};
    _zoomingHand->position = {0, 120};
    _tapHand = _handLayer->Add<TutorialHand>("TapHand", TutorialHand::Gesture::Tap);

    SetActive(false);
}

TutorialBaseView::~TutorialBaseView() { PutBack(); }

glm::vec2 TutorialBaseView::MaskScale(glm::vec2 targetSize, float s) {
    return {(targetSize.x + 20.0f) * s / 23.0f, (targetSize.y + 20.0f) * s / 23.0f};
}

void TutorialBaseView::Activate() {
    _backPresses = 0;
    // Above whatever else the overlay layer shows.
    if (Node* parent = Parent()) SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
    if (!IsOpen()) Open();
}

void TutorialBaseView::Deactivate() {
    if (_lifted) ResetParentTransform(_lifted);
    _raycastBlocker->Hide();
    _fader->Hide();
    ActivateMainRaycaster(true);
    _modalWindow->Hide();
    _transparentButton->Hide();
    _transparentButtonSkipText->Hide();
    _rotationHand->Stop();
    _rotationHand->Hide();
    _zoomingHand->Stop();
    _zoomingHand->Hide();
    _tapHand->Stop();
    _tapHand->Hide();
    HideMask();
    if (IsOpen()) Close();
}

void TutorialBaseView::ActivateMainRaycaster(bool enabled) {
    if (_mainRaycaster) _mainRaycaster->acceptsPointers = enabled;
}

void TutorialBaseView::ChangeParentTransform(Node* target) {
    if (!target) return;
    if (_lifted) ResetParentTransform(_lifted);
    if (Canvas* canvas = GetCanvas()) canvas->LayoutNow();
    const Rect at = target->CanvasRect();
    _targetParent = target->Parent();
    if (!_targetParent) return;
    const auto& siblings = _targetParent->Children();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == target) _targetIndex = static_cast<int>(i);
    }
    _savedAnchorMin = target->anchorMin;
    _savedAnchorMax = target->anchorMax;
    _savedPivot = target->pivot;
    _savedPosition = target->position;
    _savedSize = target->size;
    // Where the element is on the screen, in the lift layer's own space.
    const glm::mat3 toLayer = glm::inverse(_liftLayer->WorldMatrix());
    const glm::vec2 topLeft = glm::vec2(toLayer * glm::vec3(at.x, at.y, 1.0f));
    const glm::vec2 bottomRight = glm::vec2(toLayer * glm::vec3(at.Right(), at.Bottom(), 1.0f));
    const Rect layer = _liftLayer->LocalRect();
    _liftLayer->AddChild(_targetParent->RemoveChild(target));
    target->Place(topLeft.x - layer.x, topLeft.y - layer.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    _lifted = target;
    // A window that closes while lifted goes home first, so its stack can let it go.
    if (auto* screen = dynamic_cast<Screen*>(target)) {
        _liftedClosed = engine::Subscription(screen->Closed, [this, screen] {
            if (_lifted == screen) ResetParentTransform(screen);
        });
    }
    MarkDirty();
}

void TutorialBaseView::ResetParentTransform(Node* target) {
    if (!target || target != _lifted) return;
    PutBack();
    MarkDirty();
}

void TutorialBaseView::PutBack() {
    if (!_lifted || !_targetParent) return;
    Node* target = _lifted;
    _lifted = nullptr;
    _liftedClosed = engine::Subscription();
    if (target->Parent()) _targetParent->AddChild(target->Parent()->RemoveChild(target));
    target->SetSiblingIndex(_targetIndex);
    target->anchorMin = _savedAnchorMin;
    target->anchorMax = _savedAnchorMax;
    target->pivot = _savedPivot;
    target->position = _savedPosition;
    target->size = _savedSize;
    target->MarkDirty();
    _targetParent = nullptr;
}

void TutorialBaseView::ShowMask(Node* target, glm::vec2 offset, bool roundMask) {
    if (!target) return;
    if (Canvas* canvas = GetCanvas()) canvas->LayoutNow();
    const Rect r = target->CanvasRect();
    const glm::vec2 centre{r.x + r.w * 0.5f + offset.x, r.y + r.h * 0.5f + offset.y};
    const Rect local = target->LocalRect();
    ShowMask(centre, MaskScale({local.w, local.h}, uiCameraSize), roundMask);
}

void TutorialBaseView::ShowMask(glm::vec2 canvasPos, glm::vec2 s, bool roundMask) {
    _maskScale = s;
    const glm::mat3 toMask = glm::inverse(_mask->WorldMatrix());
    _mask->holeCenter = glm::vec2(toMask * glm::vec3(canvasPos, 1.0f));
    _mask->holeSize = s * 23.0f / uiCameraSize;
    _mask->round = roundMask;
    _mask->Show();
    _mask->MarkDirty();
}

void TutorialBaseView::HideMask() {
    _mask->Hide();
    _maskScale = {0, 0};
}

void TutorialBaseView::ShowTapHand(Node* target, glm::vec2 offset) {
    if (!target) return;
    if (Canvas* canvas = GetCanvas()) canvas->LayoutNow();
    _tapHand->SetSiblingIndex(static_cast<int>(_handLayer->Children().size()) - 1);
    const Rect r = target->CanvasRect();
    const glm::mat3 toLayer = glm::inverse(_handLayer->WorldMatrix());
    const glm::vec2 at = glm::vec2(toLayer * glm::vec3(r.x + r.w * 0.5f, r.y + r.h * 0.5f, 1.0f));
    _tapHand->anchorMin = _tapHand->anchorMax = {0, 0};
    _tapHand->position = at + offset + glm::vec2(0, 66);  // the finger's tip on the target
    _tapHand->Show();
    _tapHand->Play();
}

bool TutorialBaseView::OnBack() {
    if (!IsOpen()) return false;
    ++_backPresses;
    return true;
}

bool TutorialBaseView::TakeBack() {
    if (_backPresses == 0) return false;
    _backPresses = 0;
    return true;
}

TutorialBaseView* TutorialBaseView::Find(Node* root) {
    if (!root) return nullptr;
    if (auto* view = dynamic_cast<TutorialBaseView*>(root)) return view;
    for (auto& c : root->Children()) {
        if (auto* v = Find(c.get())) return v;
    }
    return nullptr;
}

}  // namespace tutorial
