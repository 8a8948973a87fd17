// How a type is built by the container, without reflection. There is one
// way to wire a service:
//
// 1. The type declares its constructor parameters once, beside the
//    constructor, with DOCKMERE_INJECT:
//        DOCKMERE_INJECT(Foo, std::shared_ptr<IBar>, std::string, IfBound<IBaz>, AllBound<IQux>)
//        Foo(std::shared_ptr<IBar> bar, std::string key, std::shared_ptr<IBaz> baz,
//            std::vector<std::shared_ptr<IQux>> quxes);
//    Parameters are made strictly left to right:
//      std::shared_ptr<U>               the object bound to U; never null (a
//                                       missing binding fails naming U and Foo)
//      IfBound<U>                       the same, or null when nothing answers U
//      AllBound<U>                      every binding of U, as ResolveAll
//      any other type                   a copy of the constructor argument of
//                                       that type, or of the instance bound to it
// 2. An installer binds it by type, the types it answers and its arguments:
//        container.Bind<Foo>().To<IFoo, IDisposable>().WithArguments(std::string("key"));
//
// Objects that exist before the container (the engine, the file system,
// loaded content) are bound FromInstance; FromResolve gives another binding's
// object more types or a narrower consumer; FromFactory is kept for the few
// objects whose making needs logic no recipe expresses, each saying why.
// The container never hands out null: a null instance, argument or made
// object fails with an error naming the type, so constructors of
// container-built services need no null checks of their collaborators.
//
// A default-constructible type needs no declaration. A recipe written out
// as static std::shared_ptr<Foo> Create(Resolver&) is for a constructor whose
// parameters DOCKMERE_INJECT cannot list (a record of collaborators, say).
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
