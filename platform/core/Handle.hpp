// Weak liveness handles to scene objects and components. Scenes, the kept
// bucket and the template store own objects; everything else holds a Handle,
// whose Get() turns null once the target is freed and never dangles.
#pragma once

#include <memory>
#include <type_traits>

namespace Brackwell::Platform {

class CloneContext;
class ReferenceCollector;

namespace Detail {
// One block per object identity, never reused: a handle compares against its
// own block, so a freed object cannot be mistaken for a newer one at the same
// address.
struct LifeBlock {
    bool Alive = true;
};
} // namespace Detail

// Base of everything a Handle can point at. A copy is a new identity.
class Tracked {
public:
    Tracked() : _life(std::make_shared<Detail::LifeBlock>()) {}
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { _life->Alive = false; }

    const std::shared_ptr<Detail::LifeBlock>& LifeBlock() const { return _life; }
    bool IsAlive() const { return _life->Alive; }

protected:
    // Handles turn null from here on, before the memory goes.
    void MarkDead() { _life->Alive = false; }

private:
    std::shared_ptr<Detail::LifeBlock> _life;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // T may be an interface implemented by a component: the life block is
    // then found through a dynamic_cast.
    Handle(T* target) { Reset(target); }
    Handle(T& target) { Reset(&target); }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : _ptr(other._ptr), _identity(other._identity), _life(other._life) {}

    T* Get() const { return _life && _life->Alive ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // True for a handle that once pointed at something, alive or not.
    bool IsSet() const { return _life != nullptr; }

    // Same target identity (both null counts as equal).
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return _life == other._life;
    }

private:
    template <class U>
    friend class Handle;
    friend class CloneContext;
    friend class ReferenceCollector;

    // The Tracked object behind the handle; only meaningful while alive.
    const Tracked* Identity() const { return _identity; }

    void Reset(T* target) {
        _ptr = target;
        if (!target) {
            _life.reset();
            _identity = nullptr;
            return;
        }
        if constexpr (std::is_base_of_v<Tracked, T>) {
            _identity = static_cast<const Tracked*>(target);
        } else {
            _identity = dynamic_cast<const Tracked*>(target);
        }
        _life = _identity ? _identity->LifeBlock() : nullptr;
        if (!_life) _ptr = nullptr;
    }

    T* _ptr = nullptr;
    const Tracked* _identity = nullptr;
    std::shared_ptr<Detail::LifeBlock> _life;
};

// A handle of a more derived (or sibling interface) type, null when the target is not one.
template <class To, class From>
Handle<To> HandleCast(const Handle<From>& from) {
    return Handle<To>(dynamic_cast<To*>(from.Get()));
}

} // namespace Brackwell::Platform
