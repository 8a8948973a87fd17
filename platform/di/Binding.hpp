// One binding of a scope, with its types erased: how to make the object, which
// types it answers, whether it is single or transient, its constructor
// arguments and condition, and the single instance once made.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/di/ArgumentList.hpp"
#include "platform/di/TypeKey.hpp"

namespace Brackwell::Platform {

class Resolver;

struct Binding {
    // Turns a pointer to the implementation into a pointer to one of its bases.
    using Upcast = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);
    using Creator = std::function<std::shared_ptr<void>(Resolver&)>;

    struct Contract {
        TypeKey Type;
        Upcast Cast;
    };

    Binding(TypeKey impl, Creator create) : Impl(impl), Create(std::move(create)) {}

    // A binding without a condition serves everyone; a conditional one only
    // the requester it names.
    bool Serves(const std::optional<TypeKey>& requester) const {
        return !WhenInjectedInto || (requester && *requester == *WhenInjectedInto);
    }

    TypeKey Impl;
    Creator Create;
    std::vector<Contract> Contracts;
    bool Transient = false;
    bool FromInstance = false;
    std::optional<TypeKey> WhenInjectedInto;
    ArgumentList Arguments;
    // Set only when IInitializable / IDisposable is among the listed types.
    Upcast AsInitializable = nullptr;
    Upcast AsDisposable = nullptr;
    // Once the scope is built the binding can no longer change.
    bool Locked = false;
    // The single instance, pointing at the implementation.
    std::shared_ptr<void> Instance;
};

template <class Impl, class Base>
std::shared_ptr<void> UpcastTo(const std::shared_ptr<void>& impl) {
    std::shared_ptr<Base> base = std::static_pointer_cast<Impl>(impl);
    return base;
}

} // namespace Brackwell::Platform
