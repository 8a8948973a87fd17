// What constructor recipes, factories and injected components see: resolve a
// type in the current scope (falling back to the parents), resolve every
// binding of a type, or build a new object through the container. A resolver
// also knows who is asking, which picks contextual bindings and names the
// requester in errors, and carries the constructor arguments of the object
// being built.
#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/di/AllBound.hpp"
#include "platform/di/ArgumentList.hpp"
#include "platform/di/IfBound.hpp"
#include "platform/di/TypeKey.hpp"

namespace Brackwell::Platform {

class Container;
class Resolver;
struct Binding;
template <class T>
struct InjectRecipe;

// A type with its own static Create(Resolver&).
template <class T>
concept HasCreateRecipe = requires(Resolver& resolver) {
    { T::Create(resolver) } -> std::convertible_to<std::shared_ptr<T>>;
};

// True when the container knows how to build T.
template <class T>
concept Injectable = requires(Resolver& resolver) {
    { InjectRecipe<T>::Create(resolver) } -> std::convertible_to<std::shared_ptr<T>>;
};

class Resolver {
public:
    Resolver(const Resolver&) = delete;
    Resolver& operator=(const Resolver&) = delete;

    // The bound instance of T; throws KeyNotFound naming T and the requester
    // when nothing answers T, InvalidOperation on a cycle.
    template <class T>
    std::shared_ptr<T> Resolve() {
        return std::static_pointer_cast<T>(ResolveRaw(TypeKey::Of<T>(), false));
    }

    // Like Resolve, but null when nothing answers T.
    template <class T>
    std::shared_ptr<T> TryResolve() {
        return std::static_pointer_cast<T>(ResolveRaw(TypeKey::Of<T>(), true));
    }

    // Every binding of T: the root scope's first, then each child's, each in
    // binding order.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<T>> result;
        for (auto& raw : ResolveAllRaw(TypeKey::Of<T>())) {
            result.push_back(std::static_pointer_cast<T>(std::move(raw)));
        }
        return result;
    }

    // A new T from its recipe, neither cached nor disposed by the container.
    // Each extra argument stands in for one request of exactly its type.
    template <class T, class... Extra>
    std::shared_ptr<T> Instantiate(Extra&&... extra) {
        static_assert(Injectable<T>, "this type needs a constructor recipe: a static Create(Resolver&), "
                                     "DOCKMERE_INJECT, or an InjectRecipe specialisation");
        CheckScope();
        ArgumentList arguments = ArgumentList::Of(std::forward<Extra>(extra)...);
        Resolver context(*_scope, TypeKey::Of<T>(), &arguments, this, nullptr);
        std::shared_ptr<T> made = InjectRecipe<T>::Create(context);
        if (!made) ThrowMadeNull(TypeKey::Of<T>());
        context.CheckArgumentsUsed();
        return made;
    }

    // One constructor parameter: a std::shared_ptr<U> resolves U, IfBound<U>
    // tries to, AllBound<U> holds every binding of U (as ResolveAll), and any
    // other type is a copy of the argument or bound instance of that type.
    template <class P>
    P Get() {
        if constexpr (IsSharedPtr<P>::value) {
            return Resolve<std::remove_cv_t<typename P::element_type>>();
        } else if constexpr (IsIfBound<P>::value) {
            return P(TryResolve<typename IsIfBound<P>::Element>());
        } else if constexpr (IsAllBound<P>::value) {
            return P(ResolveAll<typename IsAllBound<P>::Element>());
        } else {
            return *Resolve<std::remove_cv_t<P>>();
        }
    }

    // The scope this resolver looks up from.
    Container& Scope() const { return *_scope; }
    // The type being built or injected; empty for a direct lookup.
    const std::optional<TypeKey>& Requester() const { return _requester; }

protected:
    explicit Resolver(Container& scope) : _scope(&scope) {}
    ~Resolver() = default;

private:
    friend class Container;

    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class U>
    struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
    template <class T>
    struct IsIfBound : std::false_type {};
    template <class U>
    struct IsIfBound<IfBound<U>> : std::true_type {
        using Element = U;
    };
    template <class T>
    struct IsAllBound : std::false_type {};
    template <class U>
    struct IsAllBound<AllBound<U>> : std::true_type {
        using Element = U;
    };

    // Throws: a recipe made no object of type.
    [[noreturn]] static void ThrowMadeNull(const TypeKey& type);

    Resolver(Container& scope, std::optional<TypeKey> requester, const ArgumentList* arguments,
             const Resolver* parent, const Binding* building);

    std::shared_ptr<void> ResolveRaw(const TypeKey& type, bool optional);
    std::vector<std::shared_ptr<void>> ResolveAllRaw(const TypeKey& type);
    std::shared_ptr<void> TakeArgument(const TypeKey& type);
    void CheckScope() const;
    void CheckArgumentsUsed() const;

    Container* _scope;
    std::optional<TypeKey> _requester;
    const ArgumentList* _arguments = nullptr;
    std::vector<bool> _consumed;
    // The resolver that asked for this one, for cycle detection and messages.
    const Resolver* _parent = nullptr;
    const Binding* _building = nullptr;
};

} // namespace Brackwell::Platform

#include "platform/di/InjectRecipe.hpp"
