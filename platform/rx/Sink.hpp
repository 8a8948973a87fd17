// Building blocks of operators: the lambda observer behind Subscribe(fn...),
// an observable made from a subscribe function, and Sink, the per-subscription
// state of an operator.
//
// A sink forwards downstream until it is done (terminal sent or disposed);
// it always calls downstream through a local strong reference, so a
// downstream that disposes the whole chain from inside OnNext stays alive
// until it returns. Upstream handles that arrive after the sink is done (a
// take-first fed during Subscribe) are disposed as soon as they arrive.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Disposable.hpp"
#include "platform/rx/IObservable.hpp"
#include "platform/rx/IObserver.hpp"

namespace Brackwell::Platform::Detail {

template <class T>
class LambdaObserver final : public IObserver<T> {
public:
    LambdaObserver(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                   std::function<void()> onCompleted)
        : _onNext(std::move(onNext)), _onError(std::move(onError)), _onCompleted(std::move(onCompleted)) {}

    void OnNext(const T& value) override {
        if (!_stopped && _onNext) _onNext(value);
    }
    // Without an error callback the error is rethrown to whoever raised it, so it is never lost.
    void OnError(std::exception_ptr error) override {
        if (_stopped) return;
        _stopped = true;
        if (_onError) {
            _onError(error);
        } else {
            std::rethrow_exception(error);
        }
    }
    void OnCompleted() override {
        if (_stopped) return;
        _stopped = true;
        if (_onCompleted) _onCompleted();
    }
    void Stop() { _stopped = true; }

private:
    std::function<void(const T&)> _onNext;
    std::function<void(std::exception_ptr)> _onError;
    std::function<void()> _onCompleted;
    bool _stopped = false;
};

template <class T>
class AnonymousObservable final : public IObservable<T> {
public:
    using SubscribeFn = std::function<Disposable(std::shared_ptr<IObserver<T>>)>;
    explicit AnonymousObservable(SubscribeFn subscribe) : _subscribe(std::move(subscribe)) {}
    Disposable Subscribe(std::shared_ptr<IObserver<T>> observer) override { return _subscribe(std::move(observer)); }

private:
    SubscribeFn _subscribe;
};

template <class TOut>
class Sink : public std::enable_shared_from_this<Sink<TOut>> {
public:
    explicit Sink(std::shared_ptr<IObserver<TOut>> down) : _down(std::move(down)) {}
    virtual ~Sink() = default;
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    bool IsDone() const { return _done; }

    // Stops forwarding and releases the upstreams; safe to call from anywhere, repeatedly.
    void Dispose() {
        _done = true;
        auto down = std::move(_down);
        ReleaseOnce();
    }

    // The handle handed to the subscriber.
    Disposable Handle() {
        auto strong = this->shared_from_this();
        return Disposable::Create([strong] { strong->Dispose(); });
    }

protected:
    void EmitNext(const TOut& value) {
        if (_done) return;
        auto down = _down;
        down->OnNext(value);
    }
    void EmitError(std::exception_ptr error) {
        if (_done) return;
        _done = true;
        auto down = std::move(_down);
        struct Release {
            Sink& S;
            ~Release() { S.ReleaseOnce(); }
        } release{*this};
        down->OnError(error);
    }
    void EmitCompleted() {
        if (_done) return;
        _done = true;
        auto down = std::move(_down);
        struct Release {
            Sink& S;
            ~Release() { S.ReleaseOnce(); }
        } release{*this};
        down->OnCompleted();
    }

    // Keeps an upstream handle, or disposes it at once when the sink is already done.
    void Hold(Disposable& slot, Disposable upstream) {
        if (_released) {
            upstream.Dispose();
        } else {
            slot = std::move(upstream);
        }
    }

    // Disposes every upstream handle the sink holds; runs once.
    virtual void ReleaseUpstream() = 0;

private:
    void ReleaseOnce() {
        if (_released) return;
        _released = true;
        ReleaseUpstream();
    }

    std::shared_ptr<IObserver<TOut>> _down;
    bool _done = false;
    bool _released = false;
};

// An observer that forwards into a sink it does not own; used by sinks with
// several inputs, or whose input type differs from what they subscribe to.
template <class T>
class ForwardingObserver final : public IObserver<T> {
public:
    ForwardingObserver(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                       std::function<void()> onCompleted)
        : _onNext(std::move(onNext)), _onError(std::move(onError)), _onCompleted(std::move(onCompleted)) {}
    void OnNext(const T& value) override { _onNext(value); }
    void OnError(std::exception_ptr error) override { _onError(error); }
    void OnCompleted() override { _onCompleted(); }

private:
    std::function<void(const T&)> _onNext;
    std::function<void(std::exception_ptr)> _onError;
    std::function<void()> _onCompleted;
};

} // namespace Brackwell::Platform::Detail
