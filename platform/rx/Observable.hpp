// Observable<T>: a cheap copyable stream value over shared source state, with
// the operators as members. Emission is synchronous. An observer that throws
// stays subscribed and the exception reaches the emitter; callbacks given to
// operators (selectors, predicates) behave the same way. OnError ends a stream.
// Every Subscribe returns a Disposable: keep it, since dropping it unsubscribes.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Disposable.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/IObservable.hpp"
#include "platform/rx/IObserver.hpp"
#include "platform/rx/Pair.hpp"
#include "platform/rx/Sink.hpp"
#include "platform/rx/Unit.hpp"

namespace Brackwell::Platform {

template <class T>
class Observable;

template <class X>
struct IsObservable : std::false_type {};
template <class X>
struct IsObservable<Observable<X>> : std::true_type {};

template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFn = std::function<Disposable(std::shared_ptr<IObserver<T>>)>;

    // An empty value; subscribing to it throws InvalidOperation.
    Observable() = default;
    explicit Observable(std::shared_ptr<IObservable<T>> source) : _source(std::move(source)) {}

    // A stream whose subscribe runs fn with the observer and returns what ends that subscription.
    static Observable Create(SubscribeFn fn) {
        return Observable(std::make_shared<Detail::AnonymousObservable<T>>(std::move(fn)));
    }

    bool IsEmpty() const { return _source == nullptr; }
    const std::shared_ptr<IObservable<T>>& Source() const { return _source; }

    Disposable Subscribe(std::shared_ptr<IObserver<T>> observer) const {
        if (!_source) throw InvalidOperation("Subscribe on an empty observable.");
        if (!observer) throw ArgumentNull("observer");
        return _source->Subscribe(std::move(observer));
    }
    // Without onError an error is rethrown to the emitter.
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError = {},
                         std::function<void()> onCompleted = {}) const {
        auto observer =
            std::make_shared<Detail::LambdaObserver<T>>(std::move(onNext), std::move(onError), std::move(onCompleted));
        auto upstream = Subscribe(observer);
        return Disposable::Create([observer, upstream = std::make_shared<Disposable>(std::move(upstream))] {
            observer->Stop();
            upstream->Dispose();
        });
    }

    Observable AsObservable() const { return *this; }

    template <class F>
    auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    template <class F>
    Observable Where(F predicate) const;
    // The first value, then completion; completion without a value is an InvalidOperation error.
    Observable First() const;
    template <class F>
    Observable First(F predicate) const;
    // At most n values, then completion (at once for n <= 0).
    Observable Take(int n) const;
    template <class F>
    Observable TakeWhile(F predicate) const;
    // Completes at the other stream's first value.
    template <class U>
    Observable TakeUntil(const Observable<U>& other) const;
    Observable Skip(int n) const;
    Observable DistinctUntilChanged() const;
    Observable<Pair<T>> Pairwise() const;
    Observable StartWith(T value) const;
    template <class F>
    auto SelectMany(F selector) const -> std::invoke_result_t<F&, const T&>;
    // For a stream of streams: follows the latest inner stream, disposing the one before.
    auto Switch() const
        requires IsObservable<T>::value;
    Observable<Unit> AsUnit() const;
    // Runs action once when the subscription ends: error, completion or disposal.
    Observable Finally(std::function<void()> action) const;
    Observable Do(std::function<void(const T&)> onNext) const;

    // Game-time operators: they run in FramePhase::Timers of FrameLoop::Current()
    // (taken at subscribe; InvalidOperation without one) on the scaled game time.
    // Each value is delayed by seconds; completion too.
    Observable Delay(double seconds) const;
    // The latest value once seconds of game time have passed without another.
    Observable Throttle(double seconds) const;
    // The latest value once frames whole frames have passed without another.
    Observable ThrottleFrame(int frames = 1) const;

private:
    std::shared_ptr<IObservable<T>> _source;
};

} // namespace Brackwell::Platform

#include "platform/rx/ObservableOperators.inl"
