// Reads of saved member values that cost only the bad value: a value of the
// wrong JSON type (a bool is no count, 1.5 no level) leaves the member as it
// was, an integer outside the member's range is clamped to it, and a bad
// item of a map or list is left out. Each repair is noted in JsonReadIssues,
// which the save reader turns into warnings naming the component.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/JsonNumber.hpp"

namespace Brackwell::Utils::Persistence {

// What was repaired while reading one component, one message per value.
struct JsonReadIssues {
    std::vector<std::string> Messages;
    void Add(std::string message) { Messages.push_back(std::move(message)); }
};

namespace Detail {
template <class T>
struct IsStringKeyedMap : std::false_type {};
template <class V, class C, class A>
struct IsStringKeyedMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class V, class A>
struct IsVector<std::vector<V, A>> : std::true_type {};

// A short account of a value for a message; containers are only named, as
// they may be large or deep.
inline std::string Describe(const nlohmann::ordered_json& value) {
    if (value.is_structured()) return std::string(value.type_name() == std::string_view("object") ? "an object" : "an array");
    if (value.is_number_float()) return "the fraction " + value.dump();
    if (value.is_string()) return "the text " + value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (value.is_boolean()) return "the boolean " + value.dump();
    return value.dump();
}

inline void WrongType(JsonReadIssues& issues, std::string_view path, std::string_view expected, const nlohmann::ordered_json& value) {
    issues.Add(fmt::format("'{}' should be {}, not {}", path, expected, Describe(value)));
}
} // namespace Detail

// Fills out from value; path names the member in the messages. Returns false
// when the value was left out (out keeps what it held); the last message then
// says what was wrong, and the caller adds what became of it.
template <class V>
bool ReadJsonValueOrLeaveOut(const nlohmann::ordered_json& value, V& out, std::string_view path, JsonReadIssues& issues) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!value.is_boolean()) return Detail::WrongType(issues, path, "a boolean", value), false;
        out = value.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
        if (!value.is_number_integer()) return Detail::WrongType(issues, path, "an integer", value), false;
        constexpr V low = std::numeric_limits<V>::min();
        constexpr V high = std::numeric_limits<V>::max();
        bool clamped = false;
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            clamped = v > static_cast<std::uint64_t>(high);
            out = clamped ? high : static_cast<V>(v);
        } else {
            const auto v = value.get<std::int64_t>();
            if constexpr (std::is_signed_v<V>) {
                clamped = v < low || v > high;
                out = v < low ? low : v > high ? high : static_cast<V>(v);
            } else {
                clamped = v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(high);
                out = v < 0 ? V{0} : clamped ? high : static_cast<V>(v);
            }
        }
        if (clamped)
            issues.Add(fmt::format("'{}' is out of range ({}); it loads as {}", path, value.dump(), out));
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!value.is_number()) return Detail::WrongType(issues, path, "a number", value), false;
        // A number past V's range would be undefined behaviour to convert.
        const std::optional<V> number = Platform::JsonNumberAs<V>(value);
        if (!number) return issues.Add(fmt::format("'{}' is out of range ({})", path, value.dump())), false;
        out = *number;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!value.is_string()) return Detail::WrongType(issues, path, "a text", value), false;
        out = value.get<std::string>();
    } else if constexpr (Detail::IsStringKeyedMap<V>::value) {
        if (!value.is_object()) return Detail::WrongType(issues, path, "an object", value), false;
        V result;
        for (const auto& [key, item] : value.items()) {
            typename V::mapped_type mapped{};
            if (ReadJsonValueOrLeaveOut(item, mapped, std::string(path) + "." + key, issues))
                result.emplace(key, std::move(mapped));
            else
                issues.Messages.back() += "; the entry is dropped";
        }
        out = std::move(result);
    } else if constexpr (Detail::IsVector<V>::value) {
        if (!value.is_array()) return Detail::WrongType(issues, path, "an array", value), false;
        V result;
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename V::value_type item{};
            if (ReadJsonValueOrLeaveOut(value[i], item, std::string(path) + "[" + std::to_string(i) + "]", issues))
                result.push_back(std::move(item));
            else
                issues.Messages.back() += "; the item is dropped";
        }
        out = std::move(result);
    } else {
        // A member type with its own from_json decides for itself.
        try {
            value.get_to(out);
        } catch (const nlohmann::ordered_json::exception& e) {
            issues.Add(fmt::format("'{}' cannot be read ({})", path, e.what()));
            return false;
        }
    }
    return true;
}

// A member read: a value left out keeps the member as it was.
template <class V>
bool ReadJsonValue(const nlohmann::ordered_json& value, V& out, std::string_view path, JsonReadIssues& issues) {
    if (ReadJsonValueOrLeaveOut(value, out, path, issues)) return true;
    issues.Messages.back() += "; it keeps its default value";
    return false;
}

} // namespace Brackwell::Utils::Persistence
