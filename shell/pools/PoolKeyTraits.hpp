// How pool keys hash, compare and read in messages. Id assets (shared
// pointers to a ScriptableId kind) key by GUID, so two assets with one GUID
// share a pool; other keys use their own hash and equality.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/persistence/ScriptableId.hpp"

namespace Brackwell::Utils::Pools {

template <class T>
struct PoolKeyTraits {
    static std::size_t Hash(const T& key) { return std::hash<T>{}(key); }
    static bool Equal(const T& a, const T& b) { return a == b; }
    static std::string ToText(const T& key) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(key));
        } else if constexpr (std::is_enum_v<T> && requires { EnumName(key); }) {
            return std::string(EnumName(key));
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<std::underlying_type_t<T>>(key));
        } else {
            return std::to_string(key);
        }
    }
};

template <class Id>
    requires std::is_base_of_v<Persistence::ScriptableId, Id>
struct PoolKeyTraits<std::shared_ptr<const Id>> {
    using Key = std::shared_ptr<const Id>;
    static std::size_t Hash(const Key& key) { return key ? key->GetHashCode() : 0; }
    static bool Equal(const Key& a, const Key& b) { return a ? a->Equals(b.get()) : !b; }
    static std::string ToText(const Key& key) { return key ? key->ToString() : std::string(); }
};

// Adapters for unordered containers keyed by T.
template <class T>
struct PoolKeyHash {
    std::size_t operator()(const T& key) const { return PoolKeyTraits<T>::Hash(key); }
};
template <class T>
struct PoolKeyEqual {
    bool operator()(const T& a, const T& b) const { return PoolKeyTraits<T>::Equal(a, b); }
};

} // namespace Brackwell::Utils::Pools
