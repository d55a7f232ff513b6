#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback. Listeners may subscribe or unsubscribe while the event is being
// raised: a listener added during a raise is called from the next raise on, one removed
// during a raise is not called any more, even later in the same raise.
//
// The listeners live in a shared block that a Subscription watches through a weak pointer,
// so a subscription that outlives its event (a screen kept past its level) does nothing when
// it ends. A listener may even destroy the event it is being raised by. Copying an event
// copies its listeners into a block of its own; moving it keeps the block, and with it the
// subscriptions.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() = default;
    Event(const Event& other) : _list(other._list ? std::make_shared<List>(*other._list) : nullptr) {
        if (_list) _list->raising = 0;
    }
    Event& operator=(const Event& other) {
        if (this != &other) *this = Event(other);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    Token Add(Handler handler) {
        List& list = Ensure();
        Token token = ++list.nextToken;
        list.slots.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    void Remove(Token token) {
        if (_list) _list->Remove(token);
    }

    void Raise(Args... args) {
        if (!_list) return;
        // Held for the raise: a listener that destroys this event leaves the block alive.
        std::shared_ptr<List> list = _list;
        ++list->raising;
        // Only the listeners present when the raise began; new ones wait for the next raise.
        const size_t count = list->slots.size();
        for (size_t i = 0; i < count && i < list->slots.size(); ++i) {
            std::shared_ptr<Handler> handler = list->slots[i].handler;
            if (handler) (*handler)(args...);
        }
        --list->raising;
        if (list->raising == 0) list->Compact();
    }

    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    void Clear() {
        if (!_list) return;
        for (auto& slot : _list->slots) slot.handler.reset();
        if (_list->raising == 0) _list->Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        if (_list) {
            for (auto& slot : _list->slots) n += slot.handler ? 1 : 0;
        }
        return n;
    }

private:
    friend class Subscription;

    struct Slot {
        Token token;
        std::shared_ptr<Handler> handler;
    };
    struct List {
        std::vector<Slot> slots;
        Token nextToken = 0;
        int raising = 0;

        void Remove(Token token) {
            for (auto& slot : slots) {
                if (slot.token == token) slot.handler.reset();
            }
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.handler; });
        }
    };

    List& Ensure() {
        if (!_list) _list = std::make_shared<List>();
        return *_list;
    }

    std::shared_ptr<List> _list;
};

// Removes its subscription when it goes away; components keep these for their listeners.
// When the event has gone first, ending the subscription does nothing.
class Subscription {
public:
    Subscription() = default;
    template <typename... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler) {
        using List = typename Event<Args...>::List;
        auto token = event.Add(std::move(handler));
        std::weak_ptr<List> list = event._list;
        _watch = list;
        _remove = [list, token] {
            if (auto alive = list.lock()) alive->Remove(token);
        };
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _remove(std::move(other._remove)), _watch(std::move(other._watch)) {
        other._remove = nullptr;
        other._watch.reset();
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _remove = std::move(other._remove);
            _watch = std::move(other._watch);
            other._remove = nullptr;
            other._watch.reset();
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        _watch.reset();
        if (_remove) {
            auto remove = std::move(_remove);
            _remove = nullptr;
            remove();
        }
    }
    // Subscribed and not yet reset, whether or not the event is still there.
    bool Active() const { return static_cast<bool>(_remove); }
    // Subscribed and the event is still there.
    bool Connected() const { return _remove && !_watch.expired(); }

private:
    std::function<void()> _remove;
    std::weak_ptr<void> _watch;
};

}  // namespace engine
