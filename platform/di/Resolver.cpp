/*
 * Answers a type request from the container itself, then from the constructor arguments, then from
 * the scopes between the current one and the root. The nearest scope with an answer wins, and its
 * Materialise supplies the object, so caching happens where the binding lives. Each nested
 * resolver points at its caller through _parent, the chain that Materialise walks to find cycles.
 */
#include "platform/di/Resolver.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"

namespace Brackwell::Platform {

Resolver::Resolver(Container& scope, std::optional<TypeKey> requester, const ArgumentList* arguments,
                   const Resolver* parent, const Binding* building)
    : _scope(&scope),
      _requester(requester),
      _arguments(arguments),
      _consumed(arguments ? arguments->Size() : 0, false),
      _parent(parent),
      _building(building) {}

void Resolver::ThrowMadeNull(const TypeKey& type) {
    throw InvalidOperation("The recipe of '" + type.Name() + "' returned null");
}

void Resolver::CheckScope() const { _scope->CheckResolvable(); }

std::shared_ptr<void> Resolver::ResolveRaw(const TypeKey& type, bool optional) {
    _scope->CheckResolvable();
    if (type == TypeKey::Of<Container>()) {
        return _scope->shared_from_this();
    }
    if (type == TypeKey::Of<Resolver>()) {
        std::shared_ptr<Container> self = _scope->shared_from_this();
        // The alias shares ownership of the container but points at its Resolver base, the type
        // the void pointer is later cast back to. Lookups made through it carry no requester and
        // no arguments.
        return std::shared_ptr<Resolver>(self, static_cast<Resolver*>(self.get()));
    }
    if (auto argument = TakeArgument(type)) return argument;

    for (Container* scope = _scope; scope; scope = scope->_parent.get()) {
        scope->CheckResolvable();
        if (const auto* entry = scope->Find(type, _requester)) {
            std::shared_ptr<void> made = scope->Materialise(*entry->Source, *this);
            // Cast turns the implementation pointer into one for the requested contract, because a
            // void pointer cannot be adjusted between base classes later.
            return entry->Source->Contracts[entry->ContractIndex].Cast(made);
        }
    }
    // Optional covers only a missing binding: an ambiguous match, a cycle or a failure while
    // making the object still throws.
    if (optional) return nullptr;
    std::string message = "No binding for '" + type.Name() + "'";
    if (_requester) {
        message += " requested by '" + _requester->Name() + "'";
    } else {
        message += " (resolved directly from the container)";
    }
    throw KeyNotFound(message);
}

// Scopes are walked from the root down, so a root binding P and scene bindings S1 and S2 give P,
// S1, S2. Unlike Find, a conditional binding does not hide plain ones, and no match gives an empty
// list.
std::vector<std::shared_ptr<void>> Resolver::ResolveAllRaw(const TypeKey& type) {
    _scope->CheckResolvable();
    std::vector<Container*> scopes;
    for (Container* scope = _scope; scope; scope = scope->_parent.get()) scopes.push_back(scope);
    std::reverse(scopes.begin(), scopes.end());

    std::vector<std::shared_ptr<void>> result;
    for (Container* scope : scopes) {
        scope->CheckResolvable();
        auto found = scope->_index.find(type.Index());
        if (found == scope->_index.end()) continue;
        // Copied: making one object may not add bindings, but keep the walk
        // independent of the map anyway.
        std::vector<Container::Entry> entries = found->second;
        for (const auto& entry : entries) {
            if (!entry.Source->Serves(_requester)) continue;
            std::shared_ptr<void> made = scope->Materialise(*entry.Source, *this);
            result.push_back(entry.Source->Contracts[entry.ContractIndex].Cast(made));
        }
    }
    return result;
}

// Types must match exactly and each argument is spent once, so with two strings given, the first
// request takes the first and the second request takes the other. A third finds none here and
// falls through to the bindings.
std::shared_ptr<void> Resolver::TakeArgument(const TypeKey& type) {
    if (!_arguments) return nullptr;
    const auto& entries = _arguments->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!_consumed[i] && entries[i].Type == type) {
            _consumed[i] = true;
            return entries[i].Value;
        }
    }
    return nullptr;
}

void Resolver::CheckArgumentsUsed() const {
    if (!_arguments) return;
    const auto& entries = _arguments->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (_consumed[i]) continue;
        std::string target = _requester ? _requester->Name() : std::string("the object");
        throw InvalidOperation("The argument of type '" + entries[i].Type.Name() + "' given to '" + target +
                               "' was not used by its constructor");
    }
}

} // namespace Brackwell::Platform
