/*
 * Runs the overlay a tutorial step draws over the game: a dimmed cover, a mask with a hole, a text
 * window, pointing hands and one element lifted out of its own screen. Activate opens it and
 * Deactivate returns the lifted element, hides the parts and closes it. Lifting and returning
 * share the saved layout, the old parent and a placeholder left in the old spot, so one element at
 * a time can be lifted. WindowPlace reads the mask, the lifted element and the tap hand as they
 * stand, so set these up before calling it.
 */
#include "tutorial/TutorialBaseView.h"

#include "tutorial/TutorialWidgets.h"
#include "ui/UIModalWindow.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tutorial {

using namespace engine::ui;
using engine::Rect;

namespace {
// Keeps a lifted element's place among its siblings, the room it took too (so the rest of its
// screen does not close up under it), and tells when that place is gone (its screen was
// destroyed while the element was lifted), so nothing is put back into a dead parent. It draws
// nothing and takes no tap.
class LiftedPlace : public Node {
public:
    explicit LiftedPlace(std::shared_ptr<bool> alive) : Node("LiftedPlace"), _alive(std::move(alive)) {}
    // The flag is shared with the view, so the write has a live target whichever of the two goes
    // first.
    ~LiftedPlace() override { *_alive = false; }

private:
    std::shared_ptr<bool> _alive;
};
}  // namespace

TutorialBaseView::TutorialBaseView() : Screen("Tutorial", Kind::Full) {
    // Activate opens the same nodes again through the pointers kept here, so closing must not
    // destroy them.
    destroyOnClose = false;
    // A back press is counted by OnBack for the running script instead of closing the view.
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

    // Added after the fader, the mask and the blocker, so a lifted element stands above them; the
    // hands come later still and can point at it.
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

// Runs before the base class destroys the children, so a lifted element goes back to its own
// screen instead of dying with the lift layer.
TutorialBaseView::~TutorialBaseView() { PutBack(); }

// Adds 20 units to the target's width and height and turns the result into a mask scale. ShowMask
// multiplies by 23 and divides by the camera size, so with the same camera size a 100 by 60 target
// gets a 120 by 80 hole.
glm::vec2 TutorialBaseView::MaskScale(glm::vec2 targetSize, float s) {
    return {(targetSize.x + 20.0f) * s / 23.0f, (targetSize.y + 20.0f) * s / 23.0f};
}

// Presses left from an earlier run are dropped, so a new script does not start with a stale one.
// The fader, blocker and other parts are not shown here: those that Deactivate hid stay hidden
// until something shows them.
void TutorialBaseView::Activate() {
    _backPresses = 0;
    // Above whatever else the overlay layer shows.
    if (Node* parent = Parent()) SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1);
    if (!IsOpen()) Open();
}

void TutorialBaseView::Deactivate() {
    // The element goes home while the view is still open, before the layers are hidden and closed.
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

// Moves the target into the lift layer without a visible jump and leaves a LiftedPlace in its old
// spot. An element lifted earlier is returned first, because there is one set of saved values.
void TutorialBaseView::ChangeParentTransform(Node* target) {
    if (!target) return;
    if (_lifted) ResetParentTransform(_lifted);
    // The rectangles read below must be current, also after the return of an earlier element has
    // changed the layout.
    if (Canvas* canvas = GetCanvas()) canvas->LayoutNow();
    const Rect at = target->CanvasRect();
    const Rect local = target->LocalRect();
    _targetParent = target->Parent();
    if (!_targetParent) return;
    int index = 0;
    const auto& siblings = _targetParent->Children();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == target) index = static_cast<int>(i);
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
    // The old index, layout values and rectangles are all read before this line, since removing
    // the target changes its parent and its siblings.
    _liftLayer->AddChild(_targetParent->RemoveChild(target));
    _placeAlive = std::make_shared<bool>(true);
    _place = _targetParent->AddChild(std::make_unique<LiftedPlace>(_placeAlive));
    _place->SetSiblingIndex(index);
    _place->anchorMin = _savedAnchorMin;
    _place->anchorMax = _savedAnchorMax;
    _place->pivot = _savedPivot;
    _place->position = _savedPosition;
    // Along an axis it is anchored on both ends its size is a margin; elsewhere the room it took.
    for (int a = 0; a < 2; ++a)
        _place->size[a] = _savedAnchorMin[a] != _savedAnchorMax[a] ? _savedSize[a] : (a == 0 ? local.w : local.h);
    _place->flex = target->flex;
    target->Place(topLeft.x - layer.x, topLeft.y - layer.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    // Set only once the placeholder stands, because PutBack relies on both.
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

// Returns the lifted element to its parent, or destroys it when that parent is gone. It does
// nothing when no element is lifted, so the destructor can call it at any time.
void TutorialBaseView::PutBack() {
    if (!_lifted || !_targetParent) return;
    Node* target = _lifted;
    // Cleared first, so a nested call during the steps below returns at once.
    _lifted = nullptr;
    _liftedClosed = engine::Subscription();
    std::unique_ptr<Node> own = target->Parent() ? target->Parent()->RemoveChild(target) : nullptr;
    // Read before the placeholder is removed, because its destructor sets the same flag to false.
    // When the flag is already false, _targetParent and _place point at destroyed nodes and may
    // only be cleared.
    const bool home = _placeAlive && *_placeAlive;
    _placeAlive.reset();
    if (!home) {
        // Its screen went while it was lifted: it goes with it.
        _targetParent = nullptr;
        _place = nullptr;
        return;
    }
    // The index is looked up again instead of saved, since siblings may have come or gone
    // meanwhile: if the element was at 2 and one before it was removed, it returns at 1.
    int index = 0;
    const auto& siblings = _targetParent->Children();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == _place) index = static_cast<int>(i);
    }
    _targetParent->RemoveChild(_place);
    _place = nullptr;
    if (own) _targetParent->AddChild(std::move(own));
    target->SetSiblingIndex(index);
    target->anchorMin = _savedAnchorMin;
    target->anchorMax = _savedAnchorMax;
    target->pivot = _savedPivot;
    target->position = _savedPosition;
    target->size = _savedSize;
    target->MarkDirty();
    _targetParent = nullptr;
}

// The offset moves the centre of the hole but leaves its size alone.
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
    // Reverses MaskScale, so the hole is in layout units and the camera size cancels out.
    _mask->holeSize = s * 23.0f / uiCameraSize;
    _mask->round = roundMask;
    _mask->Show();
    _mask->MarkDirty();
}

void TutorialBaseView::ShowGlobeMask() {
    // 78 % of the screen's height: the globe at the start zoom, with its rim.
    const glm::vec2 canvas = GetCanvas() ? GetCanvas()->CanvasSize() : glm::vec2{1920, 1080};
    const float hole = canvas.y * 0.78f;
    // The scale is the inverse of what ShowMask applies: on a canvas 1080 high the hole comes out
    // 842.4 across.
    ShowMask(canvas * 0.5f, glm::vec2{hole, hole} * uiCameraSize / 23.0f, true);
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
    // With no offset, a target centred at (140, 220) in the layer puts the hand at (140, 286).
    _tapHand->position = at + offset + glm::vec2(0, 66);  // the finger's tip on the target
    _tapHand->Show();
    _tapHand->Play();
}

// Finds an offset from the centre of the parent area at which the window leaves the focus
// uncovered, the focus being one rectangle around all that must stay visible. It moves nothing
// itself. The wanted offset comes back unchanged when there is no focus or the window is already
// clear of it, even if it reaches past the screen edge there.
glm::vec2 TutorialBaseView::WindowPlace(glm::vec2 pos, const std::vector<Node*>& alsoClear) {
    Canvas* canvas = GetCanvas();
    Node* area = _modalWindow->Parent();
    if (!canvas || !area) return pos;
    canvas->LayoutNow();
    std::optional<Rect> focus;
    auto add = [&focus](Rect r) {
        // An empty rectangle would stretch the focus towards a point where nothing is shown.
        if (r.w <= 0 || r.h <= 0) return;
        if (!focus) {
            focus = r;
            return;
        }
        const float x0 = std::min(focus->x, r.x), y0 = std::min(focus->y, r.y);
        const float x1 = std::max(focus->Right(), r.Right()), y1 = std::max(focus->Bottom(), r.Bottom());
        focus = Rect{x0, y0, x1 - x0, y1 - y0};
    };
    if (_mask->ActiveSelf()) {
        // A round hole is measured by its larger side: 120 by 80 counts as a circle of radius 60.
        const float radius = std::max(_mask->holeSize.x, _mask->holeSize.y) * 0.5f;
        const glm::vec2 half = _mask->round ? glm::vec2{radius, radius} : _mask->holeSize * 0.5f;
        const glm::mat3& toCanvas = _mask->WorldMatrix();
        const glm::vec2 a = glm::vec2(toCanvas * glm::vec3(_mask->holeCenter - half, 1.0f));
        const glm::vec2 b = glm::vec2(toCanvas * glm::vec3(_mask->holeCenter + half, 1.0f));
        add(Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    }
    if (_lifted) add(_lifted->CanvasRect());
    if (_tapHand->ActiveSelf()) add(_tapHand->CanvasRect());
    for (Node* n : alsoClear) {
        if (n && n->ActiveInHierarchy()) add(n->CanvasRect());
    }
    if (!focus) return pos;

    const Rect screen = area->CanvasRect();
    const glm::vec2 centre = screen.Center();
    const glm::vec2 size = _modalWindow->size;
    constexpr float GAP = 24.0f;
    auto at = [&](glm::vec2 c) { return Rect{c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y}; };
    auto clear = [&](const Rect& w) {
        return w.Right() + GAP <= focus->x || w.x >= focus->Right() + GAP || w.Bottom() + GAP <= focus->y ||
               w.y >= focus->Bottom() + GAP;
    };
    auto fits = [&](const Rect& w) {
        return w.x >= screen.x + GAP && w.y >= screen.y + GAP && w.Right() <= screen.Right() - GAP &&
               w.Bottom() <= screen.Bottom() - GAP;
    };
    const glm::vec2 wanted = centre + pos;
    if (clear(at(wanted))) return pos;
    const glm::vec2 candidates[] = {
        {wanted.x, focus->y - GAP - size.y * 0.5f},
        {wanted.x, focus->Bottom() + GAP + size.y * 0.5f},
        {focus->x - GAP - size.x * 0.5f, wanted.y},
        {focus->Right() + GAP + size.x * 0.5f, wanted.y},
    };
    auto distance = [&](glm::vec2 p) { return std::fabs(p.x - wanted.x) + std::fabs(p.y - wanted.y); };
    auto overlap = [&](const Rect& w) {
        const float x = std::min(w.Right(), focus->Right()) - std::max(w.x, focus->x);
        const float y = std::min(w.Bottom(), focus->Bottom()) - std::max(w.y, focus->y);
        return std::max(x, 0.0f) * std::max(y, 0.0f);
    };
    // The nearest place clear of it; on a screen too small for that, the one that covers least.
    std::optional<glm::vec2> best;
    bool bestClear = false;
    // The wanted place is the one to beat, so a candidate that is not clear must cover strictly
    // less than it does.
    float bestOverlap = overlap(at(wanted));
    for (glm::vec2 c : candidates) {
        // Kept inside the screen along the other axis.
        c.x = std::clamp(c.x, screen.x + GAP + size.x * 0.5f,
                         std::max(screen.x + GAP + size.x * 0.5f, screen.Right() - GAP - size.x * 0.5f));
        c.y = std::clamp(c.y, screen.y + GAP + size.y * 0.5f,
                         std::max(screen.y + GAP + size.y * 0.5f, screen.Bottom() - GAP - size.y * 0.5f));
        const Rect w = at(c);
        if (!fits(w)) continue;
        // Tested after the clamp, which can push a candidate back over the focus.
        const bool isClear = clear(w);
        const float covered = overlap(w);
        bool better;
        if (isClear != bestClear) {
            better = isClear;
        } else if (isClear) {
            // bestClear is true only after a candidate was taken, so best holds a value here.
            better = distance(c) < distance(*best);
        } else {
            better = covered < bestOverlap || (covered == bestOverlap && best && distance(c) < distance(*best));
        }
        if (better) {
            best = c;
            bestClear = isClear;
            bestOverlap = covered;
        }
    }
    // Take a 1920 by 1080 screen, a 1000 by 440 window wanted at the centre and a 200 by 200 focus
    // there. Above and below are clamped to centres 244 and 836, each covering 4800 against 40000
    // at the wanted place. They tie in distance too, so the first stays and the result is (0,
    // -296).
    return best ? *best - centre : pos;
}

bool TutorialBaseView::OnBack() {
    if (!IsOpen()) return false;
    ++_backPresses;
    return true;
}

// Takes all presses since the last call as one: after three presses it returns true once, then
// false.
bool TutorialBaseView::TakeBack() {
    if (_backPresses == 0) return false;
    _backPresses = 0;
    return true;
}

// Searches depth first and returns the first match. It does not check whether nodes are active, so
// a closed view is found too.
TutorialBaseView* TutorialBaseView::Find(Node* root) {
    if (!root) return nullptr;
    if (auto* view = dynamic_cast<TutorialBaseView*>(root)) return view;
    for (auto& c : root->Children()) {
        if (auto* v = Find(c.get())) return v;
    }
    return nullptr;
}

}  // namespace tutorial
