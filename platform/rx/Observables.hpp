// Stream factories: constant streams, Defer, FromEvent, Merge, CombineLatest,
// and the game-time sources (the per-frame stream, timers and intervals).
#pragma once

#include <cstdint>
#include <algorithm>
#include <optional>
#include <tuple>
#include <variant>
#include <type_traits>
#include <vector>

#include "platform/core/FrameLoop.hpp"
#include "platform/rx/Event.hpp"
#include "platform/rx/Observable.hpp"

namespace Brackwell::Platform {

// One value, then completion.
template <class T>
Observable<std::decay_t<T>> Return(T value) {
    using V = std::decay_t<T>;
    return Observable<V>::Create([value = V(std::move(value))](std::shared_ptr<IObserver<V>> down) {
        down->OnNext(value);
        down->OnCompleted();
        return Disposable::Empty();
    });
}

template <class T>
Observable<T> Empty() {
    return Observable<T>::Create([](std::shared_ptr<IObserver<T>> down) {
        down->OnCompleted();
        return Disposable::Empty();
    });
}

template <class T>
Observable<T> Never() {
    return Observable<T>::Create([](std::shared_ptr<IObserver<T>>) { return Disposable::Empty(); });
}

template <class T>
Observable<T> Throw(std::exception_ptr error) {
    return Observable<T>::Create([error](std::shared_ptr<IObserver<T>> down) {
        down->OnError(error);
        return Disposable::Empty();
    });
}

// Calls the factory at each subscribe and subscribes to what it returns.
template <class F>
auto Defer(F factory) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    static_assert(IsObservable<R>::value, "Defer's factory must return an Observable");
    using T = typename R::ValueType;
    return Observable<T>::Create(
        [factory](std::shared_ptr<IObserver<T>> down) mutable { return factory().Subscribe(std::move(down)); });
}

namespace Detail {
template <class... Args>
struct EventValue {
    using Type = std::tuple<std::decay_t<Args>...>;
    template <class... A>
    static Type Make(A&&... args) { return Type(std::forward<A>(args)...); }
};
template <>
struct EventValue<> {
    using Type = Unit;
    static Type Make() { return Unit{}; }
};
template <class A>
struct EventValue<A> {
    using Type = std::decay_t<A>;
    template <class X>
    static const X& Make(const X& x) { return x; }
};
} // namespace Detail

// Each subscription adds a handler to the event; disposing removes it. A
// subscription to an event that no longer exists completes at once. The value
// is Unit for no arguments, the argument for one, a tuple for more.
template <class... Args>
Observable<typename Detail::EventValue<Args...>::Type> FromEvent(const Event<Args...>& event) {
    using V = typename Detail::EventValue<Args...>::Type;
    auto weak = event.GetWeak();
    return Observable<V>::Create([weak](std::shared_ptr<IObserver<V>> down) {
        if (weak.Expired()) {
            down->OnCompleted();
            return Disposable::Empty();
        }
        return weak.Subscribe([down](Args... args) { down->OnNext(Detail::EventValue<Args...>::Make(args...)); });
    });
}

// From an add/remove pair: add(handler) returns what remove takes. For Unit the
// handler takes no arguments.
template <class T, class Add, class Remove>
Observable<T> FromEvent(Add add, Remove remove) {
    using Handler = std::conditional_t<std::is_same_v<T, Unit>, std::function<void()>, std::function<void(const T&)>>;
    return Observable<T>::Create([add, remove](std::shared_ptr<IObserver<T>> down) mutable {
        Handler handler;
        if constexpr (std::is_same_v<T, Unit>) {
            handler = [down] { down->OnNext(Unit{}); };
        } else {
            handler = [down](const T& v) { down->OnNext(v); };
        }
        auto token = add(handler);
        return Disposable::Create([remove, token]() mutable { remove(token); });
    });
}

// Subscribes the sources in order and forwards every value; completes when all have.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    class MergeSink final : public Detail::Sink<T> {
    public:
        MergeSink(std::shared_ptr<IObserver<T>> down, std::size_t n) : Detail::Sink<T>(std::move(down)), _left(n) {
            _handles.resize(n);
        }
        void Run(const std::vector<Observable<T>>& sources) {
            auto self = std::static_pointer_cast<MergeSink>(this->shared_from_this());
            if (sources.empty()) this->EmitCompleted();
            for (std::size_t i = 0; i < sources.size() && !this->IsDone(); ++i) {
                auto observer = std::make_shared<Detail::ForwardingObserver<T>>(
                    [self](const T& v) { self->EmitNext(v); }, [self](std::exception_ptr e) { self->EmitError(e); },
                    [self] {
                        if (--self->_left == 0) self->EmitCompleted();
                    });
                this->Hold(_handles[i], sources[i].Subscribe(std::move(observer)));
            }
        }

    protected:
        void ReleaseUpstream() override {
            for (auto& h : _handles) h.Dispose();
        }

    private:
        std::vector<Disposable> _handles;
        std::size_t _left;
    };
    return Observable<T>::Create([sources = std::move(sources)](std::shared_ptr<IObserver<T>> down) {
        auto sink = std::make_shared<MergeSink>(std::move(down), sources.size());
        sink->Run(sources);
        return sink->Handle();
    });
}

template <class T, class... Rest>
Observable<T> Merge(const Observable<T>& first, const Observable<T>& second, const Rest&... rest) {
    return Merge(std::vector<Observable<T>>{first, second, Observable<T>(rest)...});
}

// Emits once every source has a value, then on each change, with all the
// latest values. Over no sources it never emits. Completes when every source
// has, or when one completes before giving a value.
template <class T>
Observable<std::vector<T>> CombineLatest(std::vector<Observable<T>> sources) {
    using V = std::vector<T>;
    if (sources.empty()) return Never<V>();
    class CombineSink final : public Detail::Sink<V> {
    public:
        CombineSink(std::shared_ptr<IObserver<V>> down, std::size_t n)
            : Detail::Sink<V>(std::move(down)), _values(n), _handles(n), _completed(n, false) {}
        void Run(const std::vector<Observable<T>>& sources) {
            auto self = std::static_pointer_cast<CombineSink>(this->shared_from_this());
            for (std::size_t i = 0; i < sources.size() && !this->IsDone(); ++i) {
                auto observer = std::make_shared<Detail::ForwardingObserver<T>>(
                    [self, i](const T& v) { self->Next(i, v); }, [self](std::exception_ptr e) { self->EmitError(e); },
                    [self, i] { self->Completed(i); });
                this->Hold(_handles[i], sources[i].Subscribe(std::move(observer)));
            }
        }

    protected:
        void ReleaseUpstream() override {
            for (auto& h : _handles) h.Dispose();
        }

    private:
        void Next(std::size_t i, const T& v) {
            if (this->IsDone()) return;
            if (!_values[i]) ++_withValue;
            _values[i] = v;
            if (_withValue < _values.size()) return;
            V all;
            all.reserve(_values.size());
            for (auto& value : _values) all.push_back(*value);
            this->EmitNext(all);
        }
        void Completed(std::size_t i) {
            if (_completed[i]) return;
            _completed[i] = true;
            ++_completedCount;
            if (!_values[i] || _completedCount == _values.size()) this->EmitCompleted();
        }

        std::vector<std::optional<T>> _values;
        std::vector<Disposable> _handles;
        std::vector<bool> _completed;
        std::size_t _withValue = 0;
        std::size_t _completedCount = 0;
    };
    return Observable<V>::Create([sources = std::move(sources)](std::shared_ptr<IObserver<V>> down) {
        auto sink = std::make_shared<CombineSink>(std::move(down), sources.size());
        sink->Run(sources);
        return sink->Handle();
    });
}

// Two sources of any types, combined by fn.
template <class A, class B, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, F fn)
    -> Observable<std::decay_t<std::invoke_result_t<F&, const A&, const B&>>> {
    using Either = std::variant<A, B>;
    // Both sides go through one CombineLatest over a variant, so the rules stay in one place.
    auto left = a.Select([](const A& v) { return Either(std::in_place_index<0>, v); });
    auto right = b.Select([](const B& v) { return Either(std::in_place_index<1>, v); });
    return CombineLatest(std::vector<Observable<Either>>{left, right}).Select([fn](const std::vector<Either>& values) mutable {
        return fn(std::get<0>(values[0]), std::get<1>(values[1]));
    });
}

// Emits the frame count once per frame, in FramePhase::PerFrameStreams. Each
// subscription is its own guarded frame callback, so one observer that throws
// is logged and does not keep the others from their frame.
inline Observable<std::int64_t> EveryUpdate() {
    return Observable<std::int64_t>::Create([](std::shared_ptr<IObserver<std::int64_t>> down) {
        auto& loop = Detail::RequireFrameLoop();
        struct State {
            std::shared_ptr<IObserver<std::int64_t>> Down;
            const Time* Clock;
        };
        auto state = std::make_shared<State>(State{std::move(down), &loop.GetTime()});
        return loop.AddCallback(FramePhase::PerFrameStreams, "Observable.EveryUpdate",
                                [state] { state->Down->OnNext(state->Clock->FrameCount()); });
    });
}

namespace Detail {
// Ticks 0, 1, 2... in FramePhase::Timers: first when game time reaches due,
// then (when repeating) every period after the previous due time, at most
// once a frame; a period <= 0 ticks every frame.
inline Observable<std::int64_t> GameTimer(double due, std::optional<double> period) {
    return Observable<std::int64_t>::Create([due, period](std::shared_ptr<IObserver<std::int64_t>> down) -> Disposable {
        auto& loop = RequireFrameLoop();
        struct State {
            std::shared_ptr<IObserver<std::int64_t>> Down;
            const Time* Clock;
            std::optional<double> Period;
            double Due;
            std::int64_t Count = 0;
            bool Done = false;
            Disposable Tick;

            void Run() {
                if (Done) return;
                const double now = Clock->GameTime();
                if (now + TimeTolerance < Due) return;
                const std::int64_t n = Count++;
                if (!Period) {
                    Done = true;
                    auto down = Down;
                    Tick.Dispose(); // a one-shot timer leaves the frame loop before it completes
                    down->OnNext(n);
                    down->OnCompleted();
                    return;
                }
                // The next due time follows the previous one, not this frame, so ticks do not drift.
                Due = *Period > 0 ? Due + *Period : now;
                Down->OnNext(n);
            }
        };
        auto state = std::make_shared<State>(
            State{std::move(down), &loop.GetTime(), period, loop.GetTime().GameTime() + std::max(0.0, due), 0, false, Disposable()});
        std::weak_ptr<State> weak = state;
        state->Tick = loop.AddCallback(FramePhase::Timers, "Observable.Timer", [weak] {
            if (auto s = weak.lock()) s->Run();
        });
        return Disposable::Create([state] {
            state->Done = true;
            state->Tick.Dispose();
        });
    });
}
} // namespace Detail

// One tick (0) once due seconds of game time have passed, then completion.
inline Observable<std::int64_t> Timer(double dueSeconds) { return Detail::GameTimer(dueSeconds, std::nullopt); }
inline Observable<std::int64_t> Timer(double dueSeconds, double periodSeconds) {
    return Detail::GameTimer(dueSeconds, periodSeconds);
}
inline Observable<std::int64_t> Interval(double periodSeconds) {
    return Detail::GameTimer(std::max(0.0, periodSeconds), periodSeconds);
}

} // namespace Brackwell::Platform
