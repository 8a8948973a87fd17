// The shared state behind ReactiveProperty and its read-only views.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>

#include "platform/rx/HandlerList.hpp"
#include "platform/rx/Observable.hpp"

namespace Brackwell::Platform::Detail {

template <class T>
class ReactivePropertyState final : public IObservable<T> {
public:
    using ObserverPtr = std::shared_ptr<IObserver<T>>;

    explicit ReactivePropertyState(T value) : Value(std::move(value)) {}

    // Tells the new observer the current value at once. It is listed first, so
    // a set made inside that first call reaches it too. If the first call throws,
    // there is no handle to return, so the observer is dropped before rethrowing.
    Disposable Subscribe(ObserverPtr observer) override {
        auto id = Observers.Add(observer);
        std::weak_ptr<typename HandlerList<ObserverPtr>::State> weak = Observers.Weak();
        auto handle = Disposable::Create([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
        T current = Value;
        observer->OnNext(current);
        return handle;
    }

    // Equal values (T's ==; shared_ptr compares the pointer) tell nobody.
    void Set(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (Value == value) return;
        }
        Value = std::move(value);
        Notify();
    }

    // A set made by an observer notifies everyone at once, nested; the outer
    // walk then stops, so nobody is told the older value after the newer one.
    void Notify() {
        const std::uint64_t version = ++Version;
        T current = Value;
        Observers.ForEach([&](const ObserverPtr& o) {
            if (Version != version) return;
            o->OnNext(current);
        });
    }

    T Value;
    std::uint64_t Version = 0;
    HandlerList<ObserverPtr> Observers;
};

} // namespace Brackwell::Platform::Detail
