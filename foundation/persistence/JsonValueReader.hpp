// Strict reads of saved member values: a value of the wrong JSON type is a
// damaged file, not something to coerce (a bool is no count, 1.5 no level).
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

namespace Detail {
template <class T>
struct IsStringKeyedMap : std::false_type {};
template <class V, class C, class A>
struct IsStringKeyedMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {};

[[noreturn]] inline void WrongType(std::string_view path, std::string_view expected, const nlohmann::ordered_json& value) {
    throw Platform::FormatError("'" + std::string(path) + "' should be " + std::string(expected) + ", not " +
                                std::string(value.type_name()));
}
} // namespace Detail

// Fills out from value; path names the member in the error.
template <class V>
void ReadJsonValue(const nlohmann::ordered_json& value, V& out, std::string_view path) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean()) Detail::WrongType(path, "a boolean", value);
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        if (!value.is_number_integer()) Detail::WrongType(path, "an integer", value);
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<V>::max()))
                throw Platform::FormatError("'" + std::string(path) + "' is out of range: " + value.dump());
            out = static_cast<V>(v);
        } else {
            const auto v = value.get<std::int64_t>();
            if constexpr (std::is_signed_v<V>) {
                if (v < std::numeric_limits<V>::min() || v > std::numeric_limits<V>::max())
                    throw Platform::FormatError("'" + std::string(path) + "' is out of range: " + value.dump());
            } else if (v < 0) {
                throw Platform::FormatError("'" + std::string(path) + "' is out of range: " + value.dump());
            }
            out = static_cast<V>(v);
        }
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!value.is_number()) Detail::WrongType(path, "a number", value);
        out = value.get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value.is_string()) Detail::WrongType(path, "a text", value);
        out = value.get<std::string>();
    } else if constexpr (Detail::IsStringKeyedMap<V>::value) {
        if (!value.is_object()) Detail::WrongType(path, "an object", value);
        V result;
        for (const auto& [key, item] : value.items()) {
            typename V::mapped_type mapped{};
            ReadJsonValue(item, mapped, std::string(path) + "." + key);
            result.emplace(key, std::move(mapped));
        }
        out = std::move(result);
    } else if constexpr (Detail::IsVector<V>::value) {
        if (!value.is_array()) Detail::WrongType(path, "an array", value);
        V result;
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename V::value_type item{};
            ReadJsonValue(value[i], item, std::string(path) + "[" + std::to_string(i) + "]");
            result.push_back(std::move(item));
        }
        out = std::move(result);
    } else {
        // A member type with its own from_json decides for itself.
        value.get_to(out);
    }
}

} // namespace Brackwell::Utils::Persistence
