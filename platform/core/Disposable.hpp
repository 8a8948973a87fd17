// Disposables: a move-only RAII handle that runs its action once, and a
// composite that disposes what it holds in add order.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Brackwell::Platform {

class CompositeDisposable;

// Runs its action on the first Dispose() or at destruction, never twice.
// Subscriptions, blocks and handles are Disposables: keep one as long as the
// thing should last, or hand it to a CompositeDisposable or an object.
class [[nodiscard]] Disposable {
public:
    Disposable() = default;
    static Disposable Create(std::function<void()> action) { return Disposable(std::move(action)); }
    static Disposable Empty() { return Disposable(); }

    Disposable(Disposable&& other) noexcept : _action(std::exchange(other._action, nullptr)) {}
    Disposable& operator=(Disposable&& other) noexcept {
        if (this != &other) {
            Dispose();
            _action = std::exchange(other._action, nullptr);
        }
        return *this;
    }
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() { Dispose(); }

    void Dispose() {
        if (auto action = std::exchange(_action, nullptr)) {
            action();
        }
    }
    bool IsDisposed() const { return !_action; }
    void AddTo(CompositeDisposable& composite) &&;

private:
    explicit Disposable(std::function<void()> action) : _action(std::move(action)) {}
    std::function<void()> _action;
};

// Disposes its members in add order; an add after disposal disposes at once.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Dispose(); }

    void Add(Disposable d) {
        if (_disposed) {
            d.Dispose();
            return;
        }
        _items.push_back(std::move(d));
    }
    // Disposes the current members and stays usable for new ones.
    void Clear() {
        auto items = std::move(_items);
        _items.clear();
        for (auto& d : items) d.Dispose();
    }
    void Dispose() {
        if (_disposed) return;
        _disposed = true;
        Clear();
    }
    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

inline void Disposable::AddTo(CompositeDisposable& composite) && { composite.Add(std::move(*this)); }

} // namespace Brackwell::Platform
