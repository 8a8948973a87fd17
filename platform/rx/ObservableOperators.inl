// Definitions of Observable<T>'s operators; included at the end of Observable.hpp.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "platform/core/FrameLoop.hpp"

namespace Brackwell::Platform::Detail {

inline FrameLoop& RequireFrameLoop() {
    auto* loop = FrameLoop::Current();
    if (!loop) throw InvalidOperation("No frame loop is running; game-time streams need one.");
    return *loop;
}

// Small slack so that game time summed from frame deltas meets a due time it
// reaches on paper (ten frames of 0.1 s reach 1 s).
inline constexpr double TimeTolerance = 1e-9;

// A sink with one upstream whose values it turns into TOut.
template <class TIn, class TOut>
class OperatorSink : public Sink<TOut>, public IObserver<TIn> {
public:
    using Sink<TOut>::Sink;

    void Run(const Observable<TIn>& source) {
        std::shared_ptr<IObserver<TIn>> self = std::static_pointer_cast<OperatorSink>(this->shared_from_this());
        this->Hold(_upstream, source.Subscribe(std::move(self)));
    }
    void OnError(std::exception_ptr error) override { this->EmitError(error); }
    void OnCompleted() override { this->EmitCompleted(); }

protected:
    void ReleaseUpstream() override { _upstream.Dispose(); }
    Disposable _upstream;
};

template <class TIn, class TOut, class Sub>
Observable<TOut> MakeOperator(const Observable<TIn>& source, std::function<std::shared_ptr<Sub>(std::shared_ptr<IObserver<TOut>>)> make) {
    return Observable<TOut>::Create([source, make](std::shared_ptr<IObserver<TOut>> down) -> Disposable {
        auto sink = make(std::move(down));
        sink->Run(source);
        return sink->Handle();
    });
}

template <class T, class U, class F>
class SelectSink final : public OperatorSink<T, U> {
public:
    SelectSink(std::shared_ptr<IObserver<U>> down, F f) : OperatorSink<T, U>(std::move(down)), _f(std::move(f)) {}
    void OnNext(const T& v) override {
        if (!this->IsDone()) this->EmitNext(_f(v));
    }

private:
    F _f;
};

template <class T, class F>
class WhereSink final : public OperatorSink<T, T> {
public:
    WhereSink(std::shared_ptr<IObserver<T>> down, F f) : OperatorSink<T, T>(std::move(down)), _f(std::move(f)) {}
    void OnNext(const T& v) override {
        if (!this->IsDone() && _f(v)) this->EmitNext(v);
    }

private:
    F _f;
};

template <class T>
class TakeSink final : public OperatorSink<T, T> {
public:
    TakeSink(std::shared_ptr<IObserver<T>> down, int n, bool requireValue)
        : OperatorSink<T, T>(std::move(down)), _left(n), _requireValue(requireValue) {}
    void OnNext(const T& v) override {
        if (this->IsDone()) return;
        --_left;
        _gotValue = true;
        this->EmitNext(v);
        if (_left <= 0) this->EmitCompleted();
    }
    void OnCompleted() override {
        if (_requireValue && !_gotValue) {
            this->EmitError(std::make_exception_ptr(InvalidOperation("Sequence contains no elements.")));
        } else {
            this->EmitCompleted();
        }
    }

private:
    int _left;
    bool _requireValue;
    bool _gotValue = false;
};

template <class T, class F>
class TakeWhileSink final : public OperatorSink<T, T> {
public:
    TakeWhileSink(std::shared_ptr<IObserver<T>> down, F f) : OperatorSink<T, T>(std::move(down)), _f(std::move(f)) {}
    void OnNext(const T& v) override {
        if (this->IsDone()) return;
        if (_f(v)) {
            this->EmitNext(v);
        } else {
            this->EmitCompleted();
        }
    }

private:
    F _f;
};

template <class T, class U>
class TakeUntilSink final : public OperatorSink<T, T> {
public:
    using OperatorSink<T, T>::OperatorSink;
    void RunWith(const Observable<T>& source, const Observable<U>& other) {
        auto self = std::static_pointer_cast<TakeUntilSink>(this->shared_from_this());
        auto otherObserver = std::make_shared<ForwardingObserver<U>>(
            [self](const U&) { self->EmitCompleted(); }, [self](std::exception_ptr e) { self->EmitError(e); },
            [] {});
        this->Hold(_other, other.Subscribe(std::move(otherObserver)));
        if (!this->IsDone()) this->Run(source);
    }
    void OnNext(const T& v) override { this->EmitNext(v); }

protected:
    void ReleaseUpstream() override {
        _other.Dispose();
        this->_upstream.Dispose();
    }

private:
    Disposable _other;
};

template <class T>
class SkipSink final : public OperatorSink<T, T> {
public:
    SkipSink(std::shared_ptr<IObserver<T>> down, int n) : OperatorSink<T, T>(std::move(down)), _left(n) {}
    void OnNext(const T& v) override {
        if (_left > 0) {
            --_left;
            return;
        }
        this->EmitNext(v);
    }

private:
    int _left;
};

template <class T>
class DistinctSink final : public OperatorSink<T, T> {
public:
    using OperatorSink<T, T>::OperatorSink;
    void OnNext(const T& v) override {
        if (_last && *_last == v) return;
        _last = v;
        this->EmitNext(v);
    }

private:
    std::optional<T> _last;
};

template <class T>
class PairwiseSink final : public OperatorSink<T, Pair<T>> {
public:
    using OperatorSink<T, Pair<T>>::OperatorSink;
    void OnNext(const T& v) override {
        if (_previous) {
            Pair<T> pair{*_previous, v};
            _previous = v;
            this->EmitNext(pair);
        } else {
            _previous = v;
        }
    }

private:
    std::optional<T> _previous;
};

template <class T>
class PassSink : public OperatorSink<T, T> {
public:
    using OperatorSink<T, T>::OperatorSink;
    void OnNext(const T& v) override { this->EmitNext(v); }
    void EmitFirst(const T& v) { this->EmitNext(v); }
};

template <class T>
class DoSink final : public OperatorSink<T, T> {
public:
    DoSink(std::shared_ptr<IObserver<T>> down, std::function<void(const T&)> f)
        : OperatorSink<T, T>(std::move(down)), _f(std::move(f)) {}
    void OnNext(const T& v) override {
        if (this->IsDone()) return;
        if (_f) _f(v);
        this->EmitNext(v);
    }

private:
    std::function<void(const T&)> _f;
};

template <class T>
class FinallySink final : public OperatorSink<T, T> {
public:
    FinallySink(std::shared_ptr<IObserver<T>> down, std::function<void()> action)
        : OperatorSink<T, T>(std::move(down)), _action(std::move(action)) {}
    void OnNext(const T& v) override { this->EmitNext(v); }

protected:
    void ReleaseUpstream() override {
        this->_upstream.Dispose();
        if (auto action = std::exchange(_action, nullptr)) action();
    }

private:
    std::function<void()> _action;
};

template <class T, class U>
class SelectManySink final : public OperatorSink<T, U> {
public:
    SelectManySink(std::shared_ptr<IObserver<U>> down, std::function<Observable<U>(const T&)> f)
        : OperatorSink<T, U>(std::move(down)), _f(std::move(f)) {}

    void OnNext(const T& v) override {
        if (this->IsDone()) return;
        Observable<U> inner = _f(v);
        auto self = std::static_pointer_cast<SelectManySink>(this->shared_from_this());
        const std::uint64_t id = _nextId++;
        _inners.push_back({id, Disposable()});
        auto observer = std::make_shared<ForwardingObserver<U>>(
            [self](const U& u) { self->EmitNext(u); }, [self](std::exception_ptr e) { self->EmitError(e); },
            [self, id] { self->InnerCompleted(id); });
        auto handle = inner.Subscribe(std::move(observer));
        if (auto* slot = Find(id)) {
            *slot = std::move(handle);
        } else {
            handle.Dispose(); // finished (or the sink ended) during its subscribe
        }
    }
    void OnCompleted() override {
        _outerDone = true;
        if (_inners.empty()) this->EmitCompleted();
    }

protected:
    void ReleaseUpstream() override {
        this->_upstream.Dispose();
        auto inners = std::move(_inners);
        _inners.clear();
        for (auto& inner : inners) inner.Handle.Dispose();
    }

private:
    struct Inner {
        std::uint64_t Id;
        Disposable Handle;
    };
    Disposable* Find(std::uint64_t id) {
        for (auto& inner : _inners) {
            if (inner.Id == id) return &inner.Handle;
        }
        return nullptr;
    }
    void InnerCompleted(std::uint64_t id) {
        std::erase_if(_inners, [id](const Inner& i) { return i.Id == id; });
        if (_outerDone && _inners.empty()) this->EmitCompleted();
    }

    std::function<Observable<U>(const T&)> _f;
    std::deque<Inner> _inners;
    std::uint64_t _nextId = 1;
    bool _outerDone = false;
};

template <class U>
class SwitchSink final : public OperatorSink<Observable<U>, U> {
public:
    using OperatorSink<Observable<U>, U>::OperatorSink;

    void OnNext(const Observable<U>& inner) override {
        if (this->IsDone()) return;
        const std::uint64_t id = ++_currentId;
        _hasInner = true;
        _inner.Dispose();
        auto self = std::static_pointer_cast<SwitchSink>(this->shared_from_this());
        auto observer = std::make_shared<ForwardingObserver<U>>(
            [self, id](const U& u) {
                if (self->_currentId == id) self->EmitNext(u);
            },
            [self, id](std::exception_ptr e) {
                if (self->_currentId == id) self->EmitError(e);
            },
            [self, id] {
                if (self->_currentId != id) return;
                self->_hasInner = false;
                if (self->_outerDone) self->EmitCompleted();
            });
        auto handle = inner.Subscribe(std::move(observer));
        if (this->IsDone() || _currentId != id) {
            handle.Dispose(); // replaced or ended while subscribing
        } else {
            _inner = std::move(handle);
        }
    }
    void OnCompleted() override {
        _outerDone = true;
        if (!_hasInner) this->EmitCompleted();
    }

protected:
    void ReleaseUpstream() override {
        this->_upstream.Dispose();
        _inner.Dispose();
    }

private:
    Disposable _inner;
    std::uint64_t _currentId = 0;
    bool _hasInner = false;
    bool _outerDone = false;
};

// Base of the sinks that also run a callback in the Timers phase.
template <class T>
class TimedSink : public OperatorSink<T, T> {
public:
    TimedSink(std::shared_ptr<IObserver<T>> down, FrameLoop& loop) : OperatorSink<T, T>(std::move(down)), _loop(&loop) {}

    void Start(const Observable<T>& source, const char* tag) {
        std::weak_ptr<TimedSink> weak = std::static_pointer_cast<TimedSink>(this->shared_from_this());
        this->Hold(_tick, _loop->AddCallback(FramePhase::Timers, tag, [weak] {
            if (auto self = weak.lock()) self->Tick();
        }));
        if (!this->IsDone()) this->Run(source);
    }

protected:
    double Now() const { return _loop->GetTime().GameTime(); }
    std::int64_t Frame() const { return _loop->GetTime().FrameCount(); }
    virtual void Tick() = 0;
    void ReleaseUpstream() override {
        this->_upstream.Dispose();
        _tick.Dispose();
    }

private:
    // Valid while _tick is live: the loop's callbacks cannot outlive it, and its
    // handle is safe to dispose after the loop is gone.
    FrameLoop* _loop;
    Disposable _tick;
};

template <class T>
class DelaySink final : public TimedSink<T> {
public:
    DelaySink(std::shared_ptr<IObserver<T>> down, FrameLoop& loop, double seconds)
        : TimedSink<T>(std::move(down), loop), _seconds(seconds) {}
    void OnNext(const T& v) override {
        if (!this->IsDone()) _queue.push_back({this->Now() + _seconds, v});
    }
    void OnCompleted() override {
        if (!this->IsDone()) _queue.push_back({this->Now() + _seconds, std::nullopt});
    }

protected:
    void Tick() override {
        const double now = this->Now();
        while (!this->IsDone() && !_queue.empty() && now + TimeTolerance >= _queue.front().Due) {
            auto item = std::move(_queue.front());
            _queue.pop_front();
            if (item.Value) {
                this->EmitNext(*item.Value);
            } else {
                this->EmitCompleted();
            }
        }
    }

private:
    struct Item {
        double Due;
        std::optional<T> Value; // empty marks completion
    };
    double _seconds;
    std::deque<Item> _queue;
};

template <class T>
class ThrottleSink final : public TimedSink<T> {
public:
    ThrottleSink(std::shared_ptr<IObserver<T>> down, FrameLoop& loop, double seconds, int frames)
        : TimedSink<T>(std::move(down), loop), _seconds(seconds), _frames(frames) {}
    void OnNext(const T& v) override {
        if (this->IsDone()) return;
        _pending = v;
        _due = this->Now() + _seconds;
        _frame = this->Frame();
    }
    // A value still waiting goes out before completion, so the last one is not lost.
    void OnCompleted() override {
        if (this->IsDone()) return;
        if (auto pending = std::exchange(_pending, std::nullopt)) this->EmitNext(*pending);
        this->EmitCompleted();
    }

protected:
    void Tick() override {
        if (!_pending) return;
        const bool quiet = _frames > 0 ? this->Frame() - _frame >= _frames : this->Now() + TimeTolerance >= _due;
        if (!quiet) return;
        auto value = std::move(*_pending);
        _pending.reset();
        this->EmitNext(value);
    }

private:
    double _seconds;
    int _frames; // > 0: count frames instead of seconds
    std::optional<T> _pending;
    double _due = 0;
    std::int64_t _frame = 0;
};

} // namespace Brackwell::Platform::Detail

namespace Brackwell::Platform {

template <class T>
template <class F>
auto Observable<T>::Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    using S = Detail::SelectSink<T, U, F>;
    return Detail::MakeOperator<T, U, S>(
        *this, [selector](std::shared_ptr<IObserver<U>> down) { return std::make_shared<S>(std::move(down), selector); });
}

template <class T>
template <class F>
Observable<T> Observable<T>::Where(F predicate) const {
    using S = Detail::WhereSink<T, F>;
    return Detail::MakeOperator<T, T, S>(
        *this, [predicate](std::shared_ptr<IObserver<T>> down) { return std::make_shared<S>(std::move(down), predicate); });
}

template <class T>
Observable<T> Observable<T>::First() const {
    using S = Detail::TakeSink<T>;
    return Detail::MakeOperator<T, T, S>(
        *this, [](std::shared_ptr<IObserver<T>> down) { return std::make_shared<S>(std::move(down), 1, true); });
}

template <class T>
template <class F>
Observable<T> Observable<T>::First(F predicate) const {
    return Where(std::move(predicate)).First();
}

template <class T>
Observable<T> Observable<T>::Take(int n) const {
    if (n <= 0) {
        return Create([](std::shared_ptr<IObserver<T>> down) {
            down->OnCompleted();
            return Disposable::Empty();
        });
    }
    using S = Detail::TakeSink<T>;
    return Detail::MakeOperator<T, T, S>(
        *this, [n](std::shared_ptr<IObserver<T>> down) { return std::make_shared<S>(std::move(down), n, false); });
}

template <class T>
template <class F>
Observable<T> Observable<T>::TakeWhile(F predicate) const {
    using S = Detail::TakeWhileSink<T, F>;
    return Detail::MakeOperator<T, T, S>(
        *this, [predicate](std::shared_ptr<IObserver<T>> down) { return std::make_shared<S>(std::move(down), predicate); });
}

template <class T>
template <class U>
Observable<T> Observable<T>::TakeUntil(const Observable<U>& other) const {
    auto source = *this;
    return Create([source, other](std::shared_ptr<IObserver<T>> down) -> Disposable {
        auto sink = std::make_shared<Detail::TakeUntilSink<T, U>>(std::move(down));
        sink->RunWith(source, other);
        return sink->Handle();
    });
}

template <class T>
Observable<T> Observable<T>::Skip(int n) const {
    using S = Detail::SkipSink<T>;
    return Detail::MakeOperator<T, T, S>(
        *this, [n](std::shared_ptr<IObserver<T>> down) { return std::make_shared<S>(std::move(down), n); });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    using S = Detail::DistinctSink<T>;
    return Detail::MakeOperator<T, T, S>(
        *this, [](std::shared_ptr<IObserver<T>> down) { return std::make_shared<S>(std::move(down)); });
}

template <class T>
Observable<Pair<T>> Observable<T>::Pairwise() const {
    using S = Detail::PairwiseSink<T>;
    return Detail::MakeOperator<T, Pair<T>, S>(
        *this, [](std::shared_ptr<IObserver<Pair<T>>> down) { return std::make_shared<S>(std::move(down)); });
}

template <class T>
Observable<T> Observable<T>::StartWith(T value) const {
    auto source = *this;
    return Create([source, value](std::shared_ptr<IObserver<T>> down) -> Disposable {
        auto sink = std::make_shared<Detail::PassSink<T>>(std::move(down));
        sink->EmitFirst(value);
        if (!sink->IsDone()) sink->Run(source);
        return sink->Handle();
    });
}

template <class T>
template <class F>
auto Observable<T>::SelectMany(F selector) const -> std::invoke_result_t<F&, const T&> {
    using R = std::invoke_result_t<F&, const T&>;
    static_assert(IsObservable<R>::value, "SelectMany's selector must return an Observable");
    using U = typename R::ValueType;
    using S = Detail::SelectManySink<T, U>;
    std::function<Observable<U>(const T&)> f = std::move(selector);
    return Detail::MakeOperator<T, U, S>(
        *this, [f](std::shared_ptr<IObserver<U>> down) { return std::make_shared<S>(std::move(down), f); });
}

template <class T>
auto Observable<T>::Switch() const
    requires IsObservable<T>::value
{
    using U = typename T::ValueType;
    using S = Detail::SwitchSink<U>;
    return Detail::MakeOperator<T, U, S>(
        *this, [](std::shared_ptr<IObserver<U>> down) { return std::make_shared<S>(std::move(down)); });
}

template <class T>
Observable<Unit> Observable<T>::AsUnit() const {
    return Select([](const T&) { return Unit{}; });
}

template <class T>
Observable<T> Observable<T>::Finally(std::function<void()> action) const {
    using S = Detail::FinallySink<T>;
    return Detail::MakeOperator<T, T, S>(
        *this, [action](std::shared_ptr<IObserver<T>> down) { return std::make_shared<S>(std::move(down), action); });
}

template <class T>
Observable<T> Observable<T>::Do(std::function<void(const T&)> onNext) const {
    using S = Detail::DoSink<T>;
    return Detail::MakeOperator<T, T, S>(
        *this, [onNext](std::shared_ptr<IObserver<T>> down) { return std::make_shared<S>(std::move(down), onNext); });
}

template <class T>
Observable<T> Observable<T>::Delay(double seconds) const {
    auto source = *this;
    return Create([source, seconds](std::shared_ptr<IObserver<T>> down) -> Disposable {
        auto& loop = Detail::RequireFrameLoop();
        auto sink = std::make_shared<Detail::DelaySink<T>>(std::move(down), loop, seconds);
        sink->Start(source, "Observable.Delay");
        return sink->Handle();
    });
}

template <class T>
Observable<T> Observable<T>::Throttle(double seconds) const {
    auto source = *this;
    return Create([source, seconds](std::shared_ptr<IObserver<T>> down) -> Disposable {
        auto& loop = Detail::RequireFrameLoop();
        auto sink = std::make_shared<Detail::ThrottleSink<T>>(std::move(down), loop, seconds, 0);
        sink->Start(source, "Observable.Throttle");
        return sink->Handle();
    });
}

template <class T>
Observable<T> Observable<T>::ThrottleFrame(int frames) const {
    if (frames < 1) throw ArgumentOutOfRange("frames", std::to_string(frames), "ThrottleFrame needs at least one frame.");
    auto source = *this;
    return Create([source, frames](std::shared_ptr<IObserver<T>> down) -> Disposable {
        auto& loop = Detail::RequireFrameLoop();
        auto sink = std::make_shared<Detail::ThrottleSink<T>>(std::move(down), loop, 0.0, frames);
        sink->Start(source, "Observable.ThrottleFrame");
        return sink->Handle();
    });
}

} // namespace Brackwell::Platform
