// CRTP helper that makes a component type cloneable by copy construction and
// declares exactly the per-frame hooks the type overrides:
//
//     class Spinner : public ComponentBase<Spinner> {
//     public:
//         void Update() override;   // put on the update list; nothing else is
//     };
//
// A type declares its fields once, as a public `template <class V> void
// Fields(V& v)` (see FieldReader.hpp); Instantiate walks that list to point
// the copy's handles into the copy. A type that cannot be copied overrides
// Clone (or Instantiate reports it). To extend a component type, name it as
// the base: `class Boss : public ComponentBase<Boss, Enemy>`;
// a plain `class Boss : public Enemy` would be cloned as an Enemy, which
// Clone refuses, and gets all hooks registered.
#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Component.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FieldTraits.hpp"
#include "platform/core/HandleRemapper.hpp"
#include "platform/core/ReferenceCollector.hpp"

namespace Brackwell::Platform {

namespace Detail {
// &D::Name names Component::Name (type void (Component::*)(...)) unless some
// class between D and Component declares it.
template <class D>
constexpr HookMask DetectHooks() {
    HookMask mask = 0;
    if constexpr (!std::is_same_v<decltype(&D::EarlyUpdate), void (Component::*)()>) mask = mask | Hook::EarlyUpdate;
    if constexpr (!std::is_same_v<decltype(&D::FixedUpdate), void (Component::*)()>) mask = mask | Hook::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&D::Update), void (Component::*)()>) mask = mask | Hook::Update;
    if constexpr (!std::is_same_v<decltype(&D::LateUpdate), void (Component::*)()>) mask = mask | Hook::LateUpdate;
    if constexpr (!std::is_same_v<decltype(&D::EndOfFrame), void (Component::*)()>) mask = mask | Hook::EndOfFrame;
    if constexpr (!std::is_same_v<decltype(&D::OnAppPause), void (Component::*)(bool)>) mask = mask | Hook::AppPause;
    if constexpr (!std::is_same_v<decltype(&D::OnAppFocus), void (Component::*)(bool)>) mask = mask | Hook::AppFocus;
    if constexpr (!std::is_same_v<decltype(&D::OnAppQuit), void (Component::*)()>) mask = mask | Hook::AppQuit;
    return mask;
}
} // namespace Detail

template <class Derived, class Base = Component>
class ComponentBase : public Base {
    static_assert(std::is_base_of_v<Component, Base>);

public:
    HookMask DeclaredHooks() const override {
        // A subclass that skipped ComponentBase may override anything.
        if (typeid(*this) != typeid(Derived)) return AllHooks;
        return Detail::DetectHooks<Derived>();
    }

    std::unique_ptr<Component> Clone() const override {
        if (typeid(*this) != typeid(Derived)) {
            throw InvalidOperation(this->TypeTag() + " would be cloned as its base; derive it from ComponentBase<" +
                                   this->TypeTag() + ", Base>");
        }
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        } else {
            throw InvalidOperation(this->TypeTag() + " cannot be copied; override Clone to instantiate it");
        }
    }

    void RemapHandles(CloneContext& context) override {
        if constexpr (Detail::HasFields<Derived, HandleRemapper>) {
            HandleRemapper remapper(context);
            static_cast<Derived&>(*this).Fields(remapper);
        }
    }

    void CollectReferences(ReferenceCollector& collector) override {
        if constexpr (Detail::HasFields<Derived, ReferenceCollector>) static_cast<Derived&>(*this).Fields(collector);
    }

protected:
    using Base::Base;
    ComponentBase() = default;
    ComponentBase(const ComponentBase&) = default;
};

} // namespace Brackwell::Platform
