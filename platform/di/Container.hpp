// The dependency-injection container: one scope of bindings. The project scope
// is the root, each scene gets a child and object sub-contexts are children of
// a scene scope; lookups fall back to the parent. A scope is filled by its
// installers, built once, then resolved from; InitializeAll starts the
// initialisable bindings and Dispose ends the scope, children first.
//
// A single that keeps a std::shared_ptr to its own container is released by
// Dispose (which drops every instance), not by the last outside reference.
#pragma once

#include <cstddef>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/di/Binding.hpp"
#include "platform/di/BindingBuilder.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/di/Resolver.hpp"

namespace Brackwell::Platform {

class Container : public Resolver, public std::enable_shared_from_this<Container> {
    struct Passkey {};

public:
    static std::shared_ptr<Container> CreateRoot();

    Container(Passkey, std::shared_ptr<Container> parent);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // A new scope whose lookups fall back to this one; disposed with it.
    std::shared_ptr<Container> CreateChild();
    const std::shared_ptr<Container>& Parent() const { return _parent; }

    template <class Impl>
    BindingBuilder<Impl> Bind() {
        CheckOpenForBindings();
        // A type without a recipe (an interface, say) can still be bound
        // FromInstance, FromResolve or FromFactory; Build reports it otherwise.
        Binding::Creator recipe;
        if constexpr (Injectable<Impl>) {
            recipe = [](Resolver& resolver) -> std::shared_ptr<void> {
                std::shared_ptr<Impl> made = InjectRecipe<Impl>::Create(resolver);
                return made;
            };
        }
        auto binding = std::make_shared<Binding>(TypeKey::Of<Impl>(), std::move(recipe));
        _bindings.push_back(binding);
        return BindingBuilder<Impl>(std::move(binding));
    }

    void Install(IInstaller& installer);
    // Runs the installers in order; elements are IInstaller references or
    // pointers (raw or shared).
    template <std::ranges::input_range Installers>
    void Install(Installers&& installers) {
        for (auto&& installer : installers) Install(Deref<IInstaller>(installer));
    }

    // Closes the bindings; only now can the scope be resolved.
    void Build();
    bool IsBuilt() const { return _built; }

    // Calls Construct on each component in the given order (the caller passes
    // a scene subtree in pre-order). The requester is each component's type.
    void Inject(IInjectable& component);
    template <std::ranges::input_range Components>
    void InjectAll(Components&& components) {
        for (auto&& component : components) Inject(Deref<IInjectable>(component));
    }

    // Resolves and initialises this scope's IInitializable bindings in binding
    // order, once. A failure is logged and the others still run.
    void InitializeAll();

    // Disposes the child scopes, then this scope's created IDisposable objects
    // in reverse creation order, each failure logged. Instances are released
    // only after every Dispose has returned. Later calls do nothing.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    friend class Resolver;

    struct Entry {
        Binding* Source;
        std::size_t ContractIndex;
    };
    struct Created {
        Binding* Source;
        std::shared_ptr<void> Object;
    };

    template <class T, class E>
    static T& Deref(E& element) {
        if constexpr (std::is_convertible_v<E&, T&>) {
            return element;
        } else {
            return *element;
        }
    }

    void CheckOpenForBindings() const;
    void CheckResolvable() const;
    // The entry of this scope answering type for requester, or null.
    const Entry* Find(const TypeKey& type, const std::optional<TypeKey>& requester) const;
    // The object of a binding of this scope (made when needed), as the implementation.
    std::shared_ptr<void> Materialise(Binding& binding, const Resolver& caller);
    void DisposeInto(std::vector<std::shared_ptr<void>>& keepAlive);

    std::shared_ptr<Container> _parent;
    std::vector<std::weak_ptr<Container>> _children;
    std::vector<std::shared_ptr<Binding>> _bindings;
    std::unordered_map<std::type_index, std::vector<Entry>> _index;
    std::vector<Created> _created;
    bool _built = false;
    bool _initialized = false;
    bool _disposed = false;
};

} // namespace Brackwell::Platform
