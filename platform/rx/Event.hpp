// Multicast events. Handlers run in add order over a snapshot of the list; a
// handler that throws stops the later ones for that raise and the exception
// reaches the raiser.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Disposable.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/HandlerList.hpp"

namespace Brackwell::Platform {

// Names one Add; removing it removes that occurrence only.
struct EventToken {
    std::uint64_t Id = 0;
    bool operator==(const EventToken&) const = default;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using List = HandlerList<Handler>;

    // A handle that does not keep the event alive: adding through a dead one does nothing.
    class Weak {
    public:
        Weak() = default;
        bool Expired() const { return _state.expired(); }
        // Adds the handler and returns the handle that removes it; an empty
        // handle when the event is gone.
        Disposable Subscribe(Handler handler) const {
            auto state = _state.lock();
            if (!state) return Disposable::Empty();
            return Event::SubscribeTo(state, std::move(handler));
        }

    private:
        friend class Event;
        explicit Weak(std::weak_ptr<typename List::State> state) : _state(std::move(state)) {}
        std::weak_ptr<typename List::State> _state;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Add(Handler handler) {
        if (!handler) throw ArgumentNull("handler");
        return EventToken{_handlers.Add(std::move(handler))};
    }
    // Removes the one occurrence the token names; false when it is not there.
    bool Remove(EventToken token) { return _handlers.Remove(token.Id); }
    // Add, with a handle that removes the handler when disposed (safe after the event is gone).
    Disposable Subscribe(Handler handler) {
        if (!handler) throw ArgumentNull("handler");
        return SubscribeTo(_handlers.Weak().lock(), std::move(handler));
    }
    Weak GetWeak() const { return Weak(_handlers.Weak()); }

    void Raise(Args... args) const {
        _handlers.ForEach([&](const Handler& h) { h(args...); });
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    std::size_t HandlerCount() const { return _handlers.Count(); }
    void Clear() { _handlers.RemoveAll(); }

private:
    static Disposable SubscribeTo(const std::shared_ptr<typename List::State>& state, Handler handler) {
        if (!handler) throw ArgumentNull("handler");
        auto id = state->Add(std::move(handler));
        std::weak_ptr<typename List::State> weak = state;
        return Disposable::Create([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    List _handlers;
};

} // namespace Brackwell::Platform
