/*
 * Runs the interface tree: scales it to the screen, lays it out, updates and draws it, and turns
 * pixel pointer events into calls on nodes. A frame goes through UpdateNodes and then DrawTree.
 * Changes are found in two ways, by the flags MarkDirty sets and by comparing TreeHash with the
 * hash kept from the last draw, which catches fields written directly. Pointer state lives per
 * pointer id from down to up or cancel, and holds raw node pointers, as the tooltip does, so
 * Forget must run before a node dies.
 */
#include "engine/ui/Canvas.h"

#include "engine/tween/TweenManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Canvas::Canvas(glm::vec2 reference) : Node("Canvas"), _reference(reference) { SetScreen({1920, 1080}); }

// The smaller ratio wins, so the whole reference fits and the other direction gains room. With a
// 1920x1080 reference and interface scale 1, a 2560x1080 screen gives scale 1 and a 2560x1080
// canvas; 1280x720 gives 2/3 and a 1920x1080 canvas. Sizes are raised to at least 1 pixel, since a
// zero would make the scale zero and the divisions by it meaningless.
void Canvas::SetScreen(glm::ivec2 pixels) {
    const glm::ivec2 screen = glm::max(pixels, glm::ivec2(1));
    float fit = std::min(screen.x / _reference.x, screen.y / _reference.y);
    const float scale = fit * _uiScale;
    // The host sets the screen before each draw: the same one changes nothing.
    if (screen == _screen && scale == _pixelScale && !_layoutDirty) return;
    _screen = screen;
    _pixelScale = scale;
    _canvasSize = glm::vec2(_screen) / _pixelScale;
    MarkDirty();
}

void Canvas::SetSafeAreaInsets(glm::vec4 pixels) {
    _insets = pixels;
    MarkDirty();
}

void Canvas::SetUiScale(float s) {
    _uiScale = std::clamp(s, 0.5f, 2.0f);
    // Works out the pixel scale and canvas size again for the same screen.
    SetScreen(_screen);
}

Rect Canvas::SafeArea() const {
    // Insets are kept in pixels and converted on demand, so they stay right when the scale
    // changes: 120 pixels at scale 2 are 60 units.
    glm::vec4 i = _insets / _pixelScale;
    return {i.x, i.y, _canvasSize.x - i.x - i.z, _canvasSize.y - i.y - i.w};
}

void Canvas::LayoutNow() {
    anchorMin = anchorMax = pivot = {0, 0};
    position = {0, 0};
    size = _canvasSize;
    // Nodes get their placement set during layout; with this flag MarkDirty ignores that, or each
    // layout would ask for the next. Only the layout flag is cleared below, so a pending redraw
    // stays pending.
    _layingOut = true;
    Layout({0, 0, _canvasSize.x, _canvasSize.y}, glm::mat3(1.0f));
    _layingOut = false;
    _layoutDirty = false;
}

namespace {
bool UpdateTree(Node* n, float dt) {
    bool moving = n->Update(dt);
    for (auto& c : n->Children()) {
        // The |= calls UpdateTree whatever moving already is; a short-circuiting || would freeze
        // the siblings after the first moving node.
        if (c->ActiveSelf()) moving |= UpdateTree(c.get(), dt);
    }
    return moving;
}

void SettleTree(Node* n) {
    n->Settle();
    for (auto& c : n->Children()) {
        if (c->ActiveSelf()) SettleTree(c.get());
    }
}
}  // namespace

namespace {
void HashTree(const Node* n, StateHash& h) {
    n->HashState(h);
    // A hidden node still adds its own state, but nothing below it does, so changes inside a
    // hidden branch ask for no redraw.
    if (!n->ActiveSelf() || !n->Shown()) return;
    for (auto& c : n->Children()) HashTree(c.get(), h);
}
}  // namespace

std::uint64_t Canvas::TreeHash() const {
    StateHash h;
    // These change the picture without any node changing, so they are folded in beside the tree.
    h << Theme::Version() << _screen << _insets << _uiScale;
    for (auto& c : _children) HashTree(c.get(), h);
    return h.value;
}

void Canvas::ClearDirty() {
    // Laid out before the hash is taken, so the remembered hash describes the arranged tree.
    if (_layoutDirty || TreeHash() != _drawnHash) LayoutNow();
    _dirty = false;
    _drawnHash = TreeHash();
}

// A tooltip that waits for its moment needs frames to count them.
bool Canvas::IsDirty() const { return _dirty || (_tip.target && !_tip.shown) || TreeHash() != _drawnHash; }

// Queues the node once, however often it is asked for; the pointer is only compared here, never
// followed.
void Canvas::DestroyLater(Node* node) {
    if (node && std::find(_doomed.begin(), _doomed.end(), node) == _doomed.end()) _doomed.push_back(node);
}

namespace {
// Compares addresses only and never reads through n, so it can be asked about a node already
// destroyed. The root itself does not count as found.
bool InTree(const Node* root, const Node* n) {
    for (auto& c : root->Children()) {
        if (c.get() == n || InTree(c.get(), n)) return true;
    }
    return false;
}
}  // namespace

void Canvas::DestroyDoomed() {
    while (!_doomed.empty()) {
        Node* n = _doomed.back();
        // Taken off the list before the removal, so a node queued while RemoveChild runs is
        // handled by this same loop.
        _doomed.pop_back();
        // Only while it is still in this tree: a parent may have gone first, taking it along,
        // and then the pointer is not to be touched.
        if (!InTree(this, n)) continue;
        n->Parent()->RemoveChild(n);
    }
}

void Canvas::UpdateNodes(float dt) {
    // Runs before any node is updated, so no node is removed while UpdateTree walks its parent's
    // children.
    DestroyDoomed();
    // A field set directly since the last frame: lay out and draw again.
    if (!_dirty && TreeHash() != _drawnHash) MarkDirty();
    if (_layoutDirty) LayoutNow();
    bool moving = false;
    for (auto& c : _children) {
        if (c->ActiveSelf()) moving |= UpdateTree(c.get(), dt);
    }
    if (moving) MarkDirty();
    if (_tip.target && !_tip.shown) {
        if (!_tip.target->ActiveInHierarchy())
            ResetTooltip();
        else if ((_tip.waited += dt) >= TOOLTIP_DELAY)
            ShowTooltip();
    }
    // Updates or a new tooltip may have marked the layout dirty, so it is settled again before
    // drawing and hit tests.
    if (_layoutDirty) LayoutNow();
}

void Canvas::Settle(float seconds) {
    const float dt = 1.0f / 60.0f;
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) {
        // The scaled step is zero, so only tweens set to unscaled time advance; half a second
        // makes 30 such steps.
        TweenManager::Main().Update(0.0f, dt);
        UpdateNodes(dt);
    }
    for (auto& c : _children) {
        if (c->ActiveSelf()) SettleTree(c.get());
    }
    // A step of no time, which lays out whatever settling the nodes has changed.
    UpdateNodes(0.0f);
}

Rect Canvas::ClipFor(Node* n, const Batch2D& batch) const {
    // The node's rect through the current transform, as pixel bounds.
    const Rect& r = n->LocalRect();
    // DrawNode has already pushed the node's own transform, so this maps its local rect to pixels.
    // All four corners are needed because a rotated node yields a larger upright box.
    const glm::mat3& m = batch.CurrentTransform();
    glm::vec2 c[4] = {{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}};
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (auto& p : c) {
        glm::vec2 q = glm::vec2(m * glm::vec3(p, 1.0f));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Canvas::DrawNode(Node* n, DrawContext& ctx) {
    if (!n->ActiveSelf() || n->alpha <= 0.001f || !n->Shown()) return;
    float savedAlpha = ctx.alpha;
    // Opacity multiplies down the tree: a node at 0.5 inside a parent at 0.5 draws at 0.25. It is
    // restored at the end so siblings are not affected.
    ctx.alpha *= n->alpha;
    ctx.batch.PushTransform(n->_local);
    n->Draw(ctx);
    bool clip = n->ClipsChildren();
    if (clip) ctx.batch.PushClip(ClipFor(n, ctx.batch));
    for (auto& c : n->Children()) DrawNode(c.get(), ctx);
    if (clip) ctx.batch.PopClip();
    // Comes after the clip is popped, so what a node draws over its children is not cut by its own
    // clip.
    n->DrawOver(ctx);
    ctx.batch.PopTransform();
    ctx.alpha = savedAlpha;
}

void Canvas::DrawTree(Batch2D& batch, FontLibrary& fonts, const Theme& theme, float time) {
    // A field set directly with no update since: lay out again (the usual draw is already dirty).
    if (_layoutDirty || (!_dirty && TreeHash() != _drawnHash)) LayoutNow();
    glm::mat3 toPixels(1.0f);
    toPixels[0][0] = toPixels[1][1] = _pixelScale;
    batch.PushTransform(toPixels);
    DrawContext ctx{batch, fonts, theme, alpha, time};
    Draw(ctx);
    for (auto& c : _children) DrawNode(c.get(), ctx);
    batch.PopTransform();
    _dirty = false;
    // Taken after drawing, so fields that nodes write while they draw, as Button::Draw does, do
    // not count as a new change.
    _drawnHash = TreeHash();
}

// A node that is hidden or takes no pointers shuts out its whole branch, while one without
// raycastTarget is only skipped itself and its children can still be hit. Outside a clipping node,
// its children cannot be hit either, since they are not seen there.
Node* Canvas::HitIn(Node* n, glm::vec2 p) const {
    if (!n->ActiveSelf() || !n->acceptsPointers || !n->ReceivesInput() || !n->Shown()) return nullptr;
    if (n->ClipsChildren() && !n->ContainsCanvasPoint(p)) return nullptr;
    // Later children are drawn on top, so they are asked first.
    for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) {
        if (Node* h = HitIn(it->get(), p)) return h;
    }
    if (n->raycastTarget && n->ContainsCanvasPoint(p)) return n;
    return nullptr;
}

Node* Canvas::HitTest(glm::vec2 pixels) const {
    glm::vec2 p = pixels / _pixelScale;
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        if (Node* h = HitIn(it->get(), p)) return h;
    }
    return nullptr;
}

bool Canvas::IsPointerOverUi(glm::vec2 pixels) const { return HitTest(pixels) != nullptr; }

namespace {
template <typename Pred>
Node* Up(Node* n, Pred pred) {
    // Starts with the node itself, then climbs, so the nearest match wins; a null start gives
    // null.
    for (; n; n = n->Parent()) {
        if (pred(n)) return n;
    }
    return nullptr;
}
bool Usable(Node* n) { return n->interactable && n->ActiveInHierarchy(); }
}  // namespace

bool Canvas::HandlePointer(const PointerEvent& e) {
    if (_layoutDirty) LayoutNow();
    PointerEvent ce = e;
    ce.position = e.position / _pixelScale;
    ce.start = e.start / _pixelScale;
    // A wheel's delta is passed on as it came, the others become canvas units. HitTest converts
    // for itself, so it is given the event's own pixels and not ce.
    ce.delta = e.phase == PointerPhase::Wheel ? e.delta : e.delta / _pixelScale;
    switch (e.phase) {
        case PointerPhase::Down: {
            Node* hit = HitTest(e.position);
            PointerState& st = _pointers[e.pointerId];
            st = {};
            st.overUi = hit != nullptr;
            // An unusable node is passed over and a pressable ancestor may take the press, yet
            // overUi stays true, so a disabled button still keeps the tap from the game.
            st.pressed = Up(hit, [](Node* n) { return n->HandlesPress() && Usable(n); });
            if (st.pressed) st.pressed->OnPointerDown(ce);
            if (hit) MarkDirty();
            // A finger held still shows the tooltip; a mouse button ends the one it rested on.
            if (e.isTouch)
                AimTooltip(TooltipTarget(e.position), e.pointerId, true);
            else
                ResetTooltip();
            return st.overUi;
        }
        case PointerPhase::DragBegin: {
            auto it = _pointers.find(e.pointerId);
            // Where the pointer went down decides who owns the gesture: one begun over the game
            // stays the game's, even when it crosses the interface.
            if (it == _pointers.end() || !it->second.overUi) return false;
            PointerState& st = it->second;
            if (_tip.byPress && _tip.pointer == e.pointerId) ResetTooltip();
            // Tested at the start point, as the pointer may have left the node by the time the
            // drag is recognised.
            Node* hit = HitTest(e.start);
            st.dragging = Up(hit, [](Node* n) { return n->HandlesDrag() && Usable(n); });
            // Also true when nothing takes the drag, so dragging off a plain button cancels it and
            // no click follows. A node that handles both keeps its press.
            if (st.pressed && st.pressed != st.dragging) {
                st.pressed->OnPointerCancel();
                st.pressed = nullptr;
            }
            if (st.dragging) st.dragging->OnDragBegin(ce);
            MarkDirty();
            return true;
        }
        case PointerPhase::Drag: {
            auto it = _pointers.find(e.pointerId);
            if (it == _pointers.end() || !it->second.overUi) return false;
            if (it->second.dragging) {
                it->second.dragging->OnDrag(ce);
                MarkDirty();
            }
            return true;
        }
        case PointerPhase::DragEnd: {
            auto it = _pointers.find(e.pointerId);
            if (it == _pointers.end() || !it->second.overUi) return false;
            if (it->second.dragging) it->second.dragging->OnDragEnd(ce);
            it->second.dragging = nullptr;
            MarkDirty();
            return true;
        }
        case PointerPhase::Up: {
            auto it = _pointers.find(e.pointerId);
            if (it == _pointers.end()) return false;
            PointerState st = it->second;
            _pointers.erase(it);
            // A finger that held until its tooltip showed was asking, not tapping.
            const bool asked = _tip.byPress && _tip.pointer == e.pointerId && _tip.shown;
            // Must follow the reading of asked, since the reset clears the tooltip state.
            if (_tip.byPress && _tip.pointer == e.pointerId) ResetTooltip();
            if (st.pressed && asked) {
                st.pressed->OnPointerCancel();
                MarkDirty();
            } else if (st.pressed) {
                bool inside = st.pressed->ContainsCanvasPoint(ce.position);
                st.pressed->OnPointerUp(ce, inside);
                // Asked again after OnPointerUp, which may have disabled or hidden the node.
                if (inside && Usable(st.pressed)) st.pressed->OnClick(ce);
                MarkDirty();
            }
            return st.overUi;
        }
        case PointerPhase::Cancel: {
            auto it = _pointers.find(e.pointerId);
            if (it == _pointers.end()) return false;
            if (it->second.pressed) it->second.pressed->OnPointerCancel();
            if (it->second.dragging) it->second.dragging->OnDragEnd(ce);
            _pointers.erase(it);
            if (_tip.pointer == e.pointerId) ResetTooltip();
            MarkDirty();
            return true;
        }
        case PointerPhase::Wheel: {
            Node* hit = HitTest(e.position);
            Node* s = Up(hit, [](Node* n) { return n->HandlesScroll() && Usable(n); });
            if (s) {
                s->OnScroll(ce);
                MarkDirty();
            }
            return hit != nullptr;
        }
        case PointerPhase::Tap:
        case PointerPhase::Move: {
            // The mouse resting on a node with a tooltip (no hover on a phone).
            if (e.phase == PointerPhase::Move && !e.pressed && !e.isTouch) {
                Node* t = TooltipTarget(e.position);
                // Only a new target restarts the wait; small moves on the same node let it run on.
                if (t != _tip.target) AimTooltip(t, e.pointerId, false);
            }
            auto it = _pointers.find(e.pointerId);
            if (it != _pointers.end()) return it->second.overUi;
            return HitTest(e.position) != nullptr;
        }
        case PointerPhase::Pinch: {
            // A pinch is no tap: the fingers' presses end without a click, however the zoom
            // leaves a pressed button under a finger.
            for (auto& [id, st] : _pointers) {
                if (st.pressed) st.pressed->OnPointerCancel();
                st.pressed = nullptr;
            }
            // The map is ordered by id, so the lowest pointer id tells whether the gesture began
            // over the interface.
            bool over = IsPointerOverUi(e.position) && !_pointers.empty() && _pointers.begin()->second.overUi;
            if (over) {
                Node* s = Up(HitTest(e.position), [](Node* n) { return n->HandlesScroll() && Usable(n); });
                if (s) {
                    s->OnPinch(ce);
                    MarkDirty();
                }
            }
            return over;
        }
    }
    return false;
}

// Clears pointers to the node and to anything below it, by climbing from each kept pointer. The
// parent links must therefore still be whole when this is called.
void Canvas::Forget(Node* node) {
    auto within = [node](Node* n) {
        for (; n; n = n->Parent()) {
            if (n == node) return true;
        }
        return false;
    };
    for (auto& [id, st] : _pointers) {
        if (st.pressed && within(st.pressed)) st.pressed = nullptr;
        if (st.dragging && within(st.dragging)) st.dragging = nullptr;
    }
    if (_tipPanel && within(_tipPanel)) {
        _tipPanel = nullptr;
        _tipLabel = nullptr;
        // Keeps the ResetTooltip below from hiding a panel that is going away.
        _tip.shown = false;
    }
    if (_tip.target && within(_tip.target)) ResetTooltip();
}

// The nearest node with a tooltip, from the hit one upwards, so a child without one shows its
// parent's.
Node* Canvas::TooltipTarget(glm::vec2 pixels) const {
    return Up(HitTest(pixels), [](Node* n) { return !n->Tooltip().empty(); });
}

void Canvas::AimTooltip(Node* target, std::int64_t pointer, bool byPress) {
    // Clears the waited time too, so each new target gets the full delay.
    ResetTooltip();
    _tip.target = target;
    _tip.pointer = pointer;
    _tip.byPress = byPress;
}

void Canvas::ShowTooltip() {
    const Theme& theme = Theme::Current();
    if (!_tipPanel) {
        auto* panel = Add<Panel>(PanelKind::Raised, "Tooltip");
        // Hit tests pass through the bubble to what lies under it.
        panel->acceptsPointers = false;
        panel->raycastTarget = false;
        panel->shadow = true;
        _tipLabel = panel->Add<Label>(TextRole::Caption, "", "Text");
        _tipLabel->acceptsPointers = false;
        _tipPanel = panel;
    }
    _tip.shown = true;
    _tipLabel->SetTerm(_tip.target->Tooltip(), _tip.target->TooltipArgs());
    // One line where it fits, else wrapped to a third of the canvas.
    const float pad = theme.space2;
    // Rounded up so the label is never placed narrower than it measured. On a canvas 1920 wide the
    // text may take 640.
    const glm::vec2 text = glm::ceil(_tipLabel->Measure({_canvasSize.x / 3, _canvasSize.y}));
    const glm::vec2 box = text + 2 * pad;
    // Under the node, or over it when there is no room below; always inside the safe area.
    const Rect r = _tip.target->CanvasRect();
    const Rect safe = SafeArea();
    // Centred on the node, then pushed inside. With a margin of 8 and a safe width of 1920, a box
    // 300 wide under a node at 1800 and 100 wide would start at 1700 and is moved to 1612. The
    // inner max keeps the upper bound from falling below the lower one when the box is too wide,
    // which std::clamp does not allow.
    float x = std::clamp(r.x + r.w / 2 - box.x / 2, safe.x + theme.space1,
                         std::max(safe.x + theme.space1, safe.Right() - box.x - theme.space1));
    float y = r.Bottom() + theme.space1;
    if (y + box.y > safe.Bottom()) y = std::max(safe.y, r.y - theme.space1 - box.y);
    _tipPanel->Place(x, y, box.x, box.y);
    _tipLabel->Place(pad, pad, text.x, text.y);
    // Last among the children means drawn last, above nodes added since the bubble was made.
    _tipPanel->SetSiblingIndex(static_cast<int>(_children.size()) - 1);
    _tipPanel->Show();
    MarkDirty();
}

void Canvas::ResetTooltip() {
    if (_tipPanel && _tip.shown) {
        // Hiding is not going away: the bubble is kept for the next tooltip.
        Node* panel = _tipPanel;
        Label* label = _tipLabel;
        // Should Hide lead to Forget, both members are nulled; the local copies put them back.
        panel->Hide();
        _tipPanel = panel;
        _tipLabel = label;
    }
    _tip = {};
}

}  // namespace engine::ui
