#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class InputBlocker;
class Label;
class ScreenStack;

// A screen or a window of the interface. It owns its nodes, the listeners it keeps (Listen,
// Keep) and the text bindings of its labels, so all of them end when it goes. It comes in and
// goes out with the theme's motion on real time (fade and a slight scale of its body), and while
// it goes it takes no pointer, so a tap lands on what is arriving or on nothing. A modal screen
// dims what is under it and blocks every pointer from reaching it. The back key reaches the top
// screen of its stack first (OnBack).
//
//   class PauseWindow : public Screen {
//   public:
//       PauseWindow() : Screen("Pause", Screen::Kind::Modal) { Build(); }
//   };
class Screen : public Node {
public:
    enum class Kind { Full, Modal };
    enum class State { Closed, Opening, Open, Closing };

    explicit Screen(std::string name, Kind kind = Kind::Full);
    ~Screen() override;

    Kind kind;
    // A modal window closes when its dimmed backdrop is tapped.
    bool closeOnBackdrop = true;
    // Back closes it (the default OnBack). A base screen that must ask first says no here.
    bool closeOnBack = true;
    // Gone from the tree once closed; otherwise only hidden, to be opened again.
    bool destroyOnClose = true;
    // It hides everything under it once fully in (a full screen with its own background): the
    // screens beneath it in its stack are then neither drawn nor hit.
    bool opaque = false;

    bool IsModal() const { return kind == Kind::Modal; }
    State GetState() const { return _state; }
    bool IsOpen() const { return _state == State::Open || _state == State::Opening; }
    // What the screen shows goes here: it is what moves when the screen comes and goes.
    Node* Body() const { return _body; }
    // Inside the body, the screen's safe area: where everything the player needs goes.
    Node* Safe();
    InputBlocker* Backdrop() const { return _backdrop; }
    ScreenStack* Stack() const;

    // Comes in with motion (the stack calls it when pushed); with animate = false at once.
    void Open(bool animate = true);
    // Goes out with motion, then hides or leaves the tree.
    void Close(bool animate = true);

    // Keeps a subscription for as long as the screen lives.
    void Keep(Subscription subscription);
    template <typename... Args, typename F>
    void Listen(Event<Args...>& event, F&& handler) {
        _subscriptions.emplace_back(event, typename Event<Args...>::Handler(std::forward<F>(handler)));
    }

    // The back key or the system back reached this screen; true when it used it.
    virtual bool OnBack();

    Event<> Opened;  // fully in
    Event<> Closed;  // fully out

    bool ReceivesInput() const override;
    bool Shown() const override { return !_covered; }
    bool IsCovered() const { return _covered; }
    void HashState(StateHash& h) const override;

protected:
    // It starts to come in (Open was called), before any motion.
    virtual void OnOpening() {}
    virtual void OnOpened() {}
    virtual void OnClosed() {}

private:
    friend class ScreenStack;
    void Finish();
    bool _covered = false;
    State _state = State::Closed;
    Node* _body = nullptr;
    Node* _safe = nullptr;
    InputBlocker* _backdrop = nullptr;
    std::vector<Subscription> _subscriptions;
};

}  // namespace engine::ui
