// Range-checked reads of JSON numbers. nlohmann's get<T>() converts with a
// plain cast: a value outside T's range wraps for integers and is undefined
// behaviour for floating-point targets, so numbers read from files go
// through here and a value that does not fit is reported, never converted.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

namespace Brackwell::Platform {

// The value as T when it is a number T can hold: for an integral T, a whole
// number in T's range or a finite fraction whose whole part is in range (cut
// toward zero, as get<T>() does); for a floating-point T, any finite number
// within T's range. Anything else, including non-numbers, gives nullopt.
template <class T, class Json>
std::optional<T> JsonNumberAs(const Json& value) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "JsonNumberAs reads numbers");
    if (!value.is_number()) return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned()) {
            const auto v = value.template get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(v);
        }
        if (value.is_number_integer()) {
            const auto v = value.template get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    return std::nullopt;
            } else if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                       v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                return std::nullopt;
            }
            return static_cast<T>(v);
        }
        const double v = std::trunc(value.template get<double>());
        // Compared in double: T's bounds are powers of two (less one), and the
        // upper one rounds up to the first value past the range.
        if (!std::isfinite(v) || v < static_cast<double>(std::numeric_limits<T>::min()) ||
            v >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
            return std::nullopt;
        return static_cast<T>(v);
    } else {
        const double v = value.template get<double>();
        if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(v);
    }
}

} // namespace Brackwell::Platform
