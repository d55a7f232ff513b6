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
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() = default;
    // A copy has the listeners but a life of its own (subscriptions stay with the original).
    Event(const Event& other) : _slots(other._slots), _nextToken(other._nextToken) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            _slots = other._slots;
            _nextToken = other._nextToken;
        }
        return *this;
    }

    // Expires when the event goes: a subscription that outlives its event leaves it alone.
    std::weak_ptr<const void> Life() const { return _life; }

    Token Add(Handler handler) {
        Token token = ++_nextToken;
        _slots.push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    void Remove(Token token) {
        for (auto& slot : _slots) {
            if (slot.token == token) slot.handler.reset();
        }
        if (_raising == 0) Compact();
    }

    void Raise(Args... args) {
        ++_raising;
        // Only the listeners present when the raise began; new ones wait for the next raise.
        const size_t count = _slots.size();
        for (size_t i = 0; i < count && i < _slots.size(); ++i) {
            std::shared_ptr<Handler> handler = _slots[i].handler;
            if (handler) (*handler)(args...);
        }
        --_raising;
        if (_raising == 0) Compact();
    }

    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    void Clear() {
        for (auto& slot : _slots) slot.handler.reset();
        if (_raising == 0) Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& slot : _slots) n += slot.handler ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        Token token;
        std::shared_ptr<Handler> handler;
    };

    void Compact() {
        std::erase_if(_slots, [](const Slot& s) { return !s.handler; });
    }

    std::vector<Slot> _slots;
    Token _nextToken = 0;
    int _raising = 0;
    std::shared_ptr<const void> _life = std::make_shared<char>(0);
};

// Removes its subscription when it goes away; components keep these for their listeners.
class Subscription {
public:
    Subscription() = default;
    template <typename... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler) {
        auto token = event.Add(std::move(handler));
        _remove = [&event, token, life = event.Life()] {
            if (!life.expired()) event.Remove(token);
        };
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _remove(std::move(other._remove)) { other._remove = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _remove = std::move(other._remove);
            other._remove = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (_remove) {
            auto remove = std::move(_remove);
            _remove = nullptr;
            remove();
        }
    }
    bool Active() const { return static_cast<bool>(_remove); }

private:
    std::function<void()> _remove;
};

}  // namespace engine
