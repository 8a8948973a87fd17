// How a type is built by the container, without reflection. A type declares
// its recipe once, either by hand:
//     static std::shared_ptr<Foo> Create(Resolver& r);
// or with DOCKMERE_INJECT listing its constructor's parameter types in order:
//     DOCKMERE_INJECT(Foo, std::shared_ptr<IBar>, std::string)
// which resolves std::shared_ptr parameters from the container and takes other
// parameters from the constructor arguments (or bound instances) of that type.
// A default-constructible type without a recipe needs none. A type that cannot
// be edited gets a specialisation of InjectRecipe.
#pragma once

#include <concepts>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/di/Resolver.hpp"

namespace Brackwell::Platform {

template <class T>
struct InjectRecipe {
    static std::shared_ptr<T> Create(Resolver& resolver)
        requires(HasCreateRecipe<T> || (std::is_default_constructible_v<T> && !std::is_abstract_v<T>))
    {
        if constexpr (HasCreateRecipe<T>) {
            return T::Create(resolver);
        } else {
            return std::make_shared<T>();
        }
    }
};

// Builds T from its parameters, resolved strictly left to right (the braced
// initialiser fixes the order, so dependencies are created in parameter order).
template <class T, class... Params>
std::shared_ptr<T> Construct(Resolver& resolver) {
    std::tuple<Params...> parameters{resolver.template Get<Params>()...};
    return std::apply(
        [](auto&&... values) { return std::make_shared<T>(std::forward<decltype(values)>(values)...); },
        std::move(parameters));
}

} // namespace Brackwell::Platform

#define DOCKMERE_INJECT(Type, ...)                                                                \
    static std::shared_ptr<Type> Create(::Brackwell::Platform::Resolver& resolver) {              \
        return ::Brackwell::Platform::Construct<Type __VA_OPT__(, ) __VA_ARGS__>(resolver);       \
    }
