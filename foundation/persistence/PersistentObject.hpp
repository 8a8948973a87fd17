// One saved object: an id and its components in the order they were added or
// read. Lookups by kind T match components that are a T or derive from it.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/persistence/ComponentBinding.hpp"
#include "foundation/persistence/PersistenceId.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

class PersistentObject {
public:
    // No id; used when reading the file.
    PersistentObject() = default;
    explicit PersistentObject(std::shared_ptr<const PersistenceId> id) : _id(std::move(id)) {}

    const std::shared_ptr<const PersistenceId>& Id() const { return _id; }
    void SetId(std::shared_ptr<const PersistenceId> id) { _id = std::move(id); }
    const std::vector<ComponentBinding>& Bindings() const { return _bindings; }
    std::vector<ComponentBinding>& Bindings() { return _bindings; }

    // A new default T appended even when a T is already there.
    template <class T>
    std::shared_ptr<T> Add() {
        auto component = std::make_shared<T>();
        _bindings.push_back(ComponentBinding{{}, component});
        return component;
    }

    template <class T>
    std::shared_ptr<T> FirstOrDefault() const {
        for (const auto& binding : _bindings)
            if (auto match = std::dynamic_pointer_cast<T>(binding.Component)) return match;
        return nullptr;
    }

    // Throws InvalidOperation when there is no T.
    template <class T>
    std::shared_ptr<T> First() const {
        if (auto match = FirstOrDefault<T>()) return match;
        throw Platform::InvalidOperation("");
    }

    template <class T>
    bool TryGetFirst(std::shared_ptr<T>& component) const {
        component = FirstOrDefault<T>();
        return component != nullptr;
    }

    template <class T>
    std::shared_ptr<T> GetOrAdd() {
        if (auto match = FirstOrDefault<T>()) return match;
        return Add<T>();
    }

    template <class T>
    bool Has() const {
        return FirstOrDefault<T>() != nullptr;
    }

    // The predicate sees the first T only.
    template <class T, class Predicate>
    bool Any(Predicate&& predicate) const {
        auto match = FirstOrDefault<T>();
        return match && static_cast<bool>(predicate(*match));
    }

    template <class T>
    void RemoveAllOf() {
        for (auto i = _bindings.size(); i-- > 0;)
            if (std::dynamic_pointer_cast<T>(_bindings[i].Component)) _bindings.erase(_bindings.begin() + static_cast<std::ptrdiff_t>(i));
    }

private:
    std::shared_ptr<const PersistenceId> _id;
    std::vector<ComponentBinding> _bindings;
};

} // namespace Brackwell::Utils::Persistence
