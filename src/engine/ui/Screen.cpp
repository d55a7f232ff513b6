/*
 * Takes a screen from hidden to open and back. Open and Close set the state at once, then start a
 * fade on the screen and a scale on its body. The completion callback of one of those tweens
 * settles the state, through Finish when closing. Without animation the same end steps run inside
 * the call, so listeners may be called before it returns.
 */
#include "engine/ui/Screen.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiTweens.h"

namespace engine::ui {

namespace {
constexpr float ENTER_SCALE = 0.96f;
}

Screen::Screen(std::string n, Kind k) : Node(std::move(n)), kind(k) {
    Stretch();
    if (kind == Kind::Modal) {
        // The backdrop is a child of the screen and not of the body, so the scale tween leaves it
        // alone.
        _backdrop = Add<InputBlocker>();
        _backdrop->name = "Backdrop";
        _backdrop->Tapped.Add([this] {
            // Not while it is still arriving: the second of two fast taps must not close it.
            if (closeOnBackdrop && _state == State::Open) Close();
        });
    }
    _body = Add<Node>("Body");
    _body->Stretch();
    _body->pivot = {0.5f, 0.5f};
    _active = false;
}

Screen::~Screen() {
    // The tween callbacks capture this, so none may outlive the screen.
    KillTweens(_body);
    KillTweens(this);
}

Node* Screen::Safe() {
    if (!_safe) _safe = _body->Add<SafeAreaNode>();
    return _safe;
}

ScreenStack* Screen::Stack() const { return dynamic_cast<ScreenStack*>(_parent); }

void Screen::Keep(Subscription s) { _subscriptions.push_back(std::move(s)); }

void Screen::Open(bool animate) {
    // A fade-out left running would end in Finish and hide a screen that has just been reopened.
    KillTweens(this);
    KillTweens(_body);
    SetActive(true);
    // Reopening a screen that is still closing counts as a new entry and calls OnOpening again;
    // repeating Open on one already coming in does not.
    const bool wasIn = _state == State::Open || _state == State::Opening;
    _state = State::Opening;
    MarkDirty();
    if (!wasIn) OnOpening();
    if (!animate) {
        SetAlpha(1.0f);
        _body->SetScale({1, 1});
        _state = State::Open;
        OnOpened();
        Opened.Raise();
        return;
    }
    const Theme& t = Theme::Current();
    SetAlpha(0.0f);
    _body->SetScale({ENTER_SCALE, ENTER_SCALE});
    TweenFade(this, 1.0f, t.panelIn, Ease::OutCubic);
    TweenScale(_body, {1, 1}, t.panelIn, Ease::OutCubic).OnComplete([this] {
        _state = State::Open;
        OnOpened();
        Opened.Raise();
    });
}

void Screen::Close(bool animate) {
    if (_state == State::Closed || _state == State::Closing) {
        // An immediate close cuts short a closing motion already under way; a second animated
        // close changes nothing.
        if (_state == State::Closing && !animate) {
            KillTweens(this);
            KillTweens(_body);
            Finish();
        }
        return;
    }
    KillTweens(this);
    KillTweens(_body);
    _state = State::Closing;
    MarkDirty();
    if (!animate) {
        Finish();
        return;
    }
    const Theme& t = Theme::Current();
    TweenScale(_body, {ENTER_SCALE, ENTER_SCALE}, t.panelOut, Ease::InQuad);
    TweenFade(this, 0.0f, t.panelOut, Ease::InQuad).OnComplete([this] { Finish(); });
}

void Screen::Finish() {
    _state = State::Closed;
    SetActive(false);
    OnClosed();
    Closed.Raise();
    // Listeners have run by now. The canvas does the removal because this call may come from the
    // screen's own tween callback.
    if (destroyOnClose) {
        if (Canvas* c = GetCanvas()) c->DestroyLater(this);
    }
}

bool Screen::OnBack() {
    if (!closeOnBack) return false;
    Close();
    return true;
}

bool Screen::ReceivesInput() const { return _state == State::Open || _state == State::Opening; }

void Screen::HashState(StateHash& h) const {
    Node::HashState(h);
    h << _state << opaque << _covered;
}

}  // namespace engine::ui
