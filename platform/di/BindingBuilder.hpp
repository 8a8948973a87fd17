// The fluent form of one binding: Bind<Impl>() then the types it answers
// (To, ToSelf, ToSelfAnd), AsSingle or AsTransient, WithArguments and
// WhenInjectedInto. The object comes from Impl's declared recipe (see
// InjectRecipe.hpp) unless the binding says otherwise: FromInstance for an
// object that exists before the container, FromResolve for a second view of
// the object Impl's own binding makes, FromFactory only where construction
// needs logic a recipe cannot express. Listing IInitializable or IDisposable
// is what makes the container initialise or dispose the object.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Exceptions.hpp"
#include "platform/di/Binding.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Resolver.hpp"

namespace Brackwell::Platform {

template <class Impl>
class BindingBuilder {
public:
    explicit BindingBuilder(std::shared_ptr<Binding> binding) : _binding(std::move(binding)) {}

    template <class... Interfaces>
    BindingBuilder& To() {
        CheckOpen();
        (AddContract<Interfaces>(), ...);
        return *this;
    }

    BindingBuilder& ToSelf() { return To<Impl>(); }

    template <class... Interfaces>
    BindingBuilder& ToSelfAnd() {
        return To<Impl, Interfaces...>();
    }

    // The container never hands out null, so a null instance is refused here.
    BindingBuilder& FromInstance(std::shared_ptr<Impl> instance) {
        CheckOpen();
        if (!instance) throw ArgumentNull("instance: the bound instance of '" + _binding->Impl.Name() + "' is null");
        if (_binding->Transient) throw InvalidOperation("An instance binding of " + _binding->Impl.Name() + " cannot be transient");
        _binding->FromInstance = true;
        _binding->Create = [instance = std::move(instance)](Resolver&) -> std::shared_ptr<void> { return instance; };
        return *this;
    }

    // fn(Resolver&) returns the object; it runs at the first resolve (single)
    // or at every resolve (transient). A null result fails that resolve.
    template <class Fn>
        requires std::invocable<Fn&, Resolver&> &&
                 std::convertible_to<std::invoke_result_t<Fn&, Resolver&>, std::shared_ptr<Impl>>
    BindingBuilder& FromFactory(Fn fn) {
        CheckOpen();
        _binding->FromInstance = false;
        _binding->Create = [fn = std::move(fn)](Resolver& resolver) mutable -> std::shared_ptr<void> {
            std::shared_ptr<Impl> made = fn(resolver);
            return made;
        };
        return *this;
    }

    // The object Impl's own binding makes: this binding adds the types it
    // answers or a consumer it serves, without a second instance. It must not
    // list Impl itself.
    BindingBuilder& FromResolve() {
        CheckOpen();
        _binding->FromInstance = false;
        _binding->Create = [](Resolver& resolver) -> std::shared_ptr<void> { return resolver.Resolve<Impl>(); };
        return *this;
    }

    BindingBuilder& AsSingle() {
        CheckOpen();
        _binding->Transient = false;
        return *this;
    }

    BindingBuilder& AsTransient() {
        CheckOpen();
        if (_binding->FromInstance) throw InvalidOperation("An instance binding of " + _binding->Impl.Name() + " cannot be transient");
        _binding->Transient = true;
        return *this;
    }

    // Constructor arguments: texts, bools, numbers, records, handles, non-null
    // shared pointers. Each fills one constructor parameter of its exact type.
    template <class... Args>
    BindingBuilder& WithArguments(Args&&... arguments) {
        CheckOpen();
        (_binding->Arguments.Add(std::forward<Args>(arguments)), ...);
        return *this;
    }

    // The binding serves only objects of type Consumer; for them it wins over
    // an unconditional binding of the same type in the same scope.
    template <class Consumer>
    BindingBuilder& WhenInjectedInto() {
        CheckOpen();
        _binding->WhenInjectedInto = TypeKey::Of<Consumer>();
        return *this;
    }

private:
    template <class Interface>
    void AddContract() {
        static_assert(std::is_base_of_v<Interface, Impl> || std::is_same_v<Interface, Impl>,
                      "a binding can only answer the implementation type or one of its bases");
        TypeKey key = TypeKey::Of<Interface>();
        for (const auto& contract : _binding->Contracts) {
            if (contract.Type == key) return;
        }
        _binding->Contracts.push_back({key, &UpcastTo<Impl, Interface>});
        if constexpr (std::is_same_v<Interface, IInitializable>) {
            _binding->AsInitializable = &UpcastTo<Impl, IInitializable>;
        }
        if constexpr (std::is_same_v<Interface, IDisposable>) {
            _binding->AsDisposable = &UpcastTo<Impl, IDisposable>;
        }
    }

    void CheckOpen() const {
        if (_binding->Locked) {
            throw InvalidOperation("The binding of " + _binding->Impl.Name() + " cannot change after its scope is built");
        }
    }

    std::shared_ptr<Binding> _binding;
};

} // namespace Brackwell::Platform
