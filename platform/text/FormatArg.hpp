// One argument of a composite format, type-erased so the parser and the
// number formatting are compiled once rather than per argument list.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/text/Guid.hpp"

namespace Brackwell::Platform {

// Enum types opt into printing by name with a free function found by
// argument-dependent lookup: `std::string_view EnumName(MyEnum value);`.
// An enum without one, or a value it has no name for (empty text), prints as
// its number.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string_view>;
};

// Types with a `ToString()` member (ids and the like) print as its text.
template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

class FormatArg {
public:
    struct Null {};
    struct SignedInt {
        std::int64_t Value;
        int Bits;
    };
    struct UnsignedInt {
        std::uint64_t Value;
        int Bits;
    };
    struct EnumValue {
        std::string Name; // empty when the enum has no name for the value
        std::int64_t Value;
    };
    using Storage = std::variant<Null, bool, SignedInt, UnsignedInt, float, double, std::string, Guid, EnumValue>;

    FormatArg() = default;

    template <class T>
        requires(!std::same_as<std::remove_cvref_t<T>, FormatArg>)
    FormatArg(const T& value) : _value(Make(value)) {} // NOLINT: implicit by design

    const Storage& Value() const { return _value; }
    bool IsNull() const { return std::holds_alternative<Null>(_value); }
    // A 32-bit signed integer (the plain `int` of the game code).
    bool IsInt32() const {
        auto* i = std::get_if<SignedInt>(&_value);
        return i && i->Bits == 32;
    }

private:
    template <class T>
    static Storage Make(const T& value) {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, std::nullptr_t> || std::is_same_v<U, std::nullopt_t>) {
            return Null{};
        } else if constexpr (std::is_same_v<U, bool>) {
            return value;
        } else if constexpr (std::is_same_v<U, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
            return SignedInt{static_cast<std::int64_t>(value), static_cast<int>(sizeof(U) * 8)};
        } else if constexpr (std::is_integral_v<U>) {
            return UnsignedInt{static_cast<std::uint64_t>(value), static_cast<int>(sizeof(U) * 8)};
        } else if constexpr (std::is_same_v<U, float>) {
            return value;
        } else if constexpr (std::is_floating_point_v<U>) {
            return static_cast<double>(value);
        } else if constexpr (std::is_same_v<U, Guid>) {
            return value;
        } else if constexpr (std::is_enum_v<U>) {
            const auto number = static_cast<std::int64_t>(static_cast<std::underlying_type_t<U>>(value));
            if constexpr (NamedEnum<U>) {
                return EnumValue{std::string(std::string_view(EnumName(value))), number};
            } else {
                return EnumValue{std::string(), number};
            }
        } else if constexpr (std::is_pointer_v<U> && std::is_convertible_v<U, const char*>) {
            if (value == nullptr) return Null{};
            return std::string(value);
        } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (requires { value.has_value(); *value; typename U::value_type; }) {
            if (!value.has_value()) return Null{};
            return Make(*value);
        } else if constexpr (HasToString<U>) {
            return std::string(value.ToString());
        } else {
            static_assert(sizeof(U) == 0, "This type cannot be a format argument");
        }
    }

    Storage _value{Null{}};
};

} // namespace Brackwell::Platform
