// 128-bit identifiers: random version-4 creation, the lower-case 8-4-4-4-12
// text form, and a lenient parser for the forms id assets and saves hold.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Brackwell::Platform {

class Guid {
public:
    // The zero GUID.
    constexpr Guid() = default;
    // Bytes in text order: byte 0 is the first two hex digits of ToString().
    explicit constexpr Guid(const std::array<std::uint8_t, 16>& bytes) : _bytes(bytes) {}

    static constexpr Guid Empty() { return Guid(); }
    static Guid NewGuid();

    // 32 hex digits, any case, optionally hyphenated 8-4-4-4-12 and optionally
    // wrapped in matching braces or parentheses, after trimming white space.
    static std::optional<Guid> TryParse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result);
    // Throws FormatError naming the text when it is not a GUID.
    static Guid Parse(std::string_view text);

    std::string ToString() const;
    constexpr bool IsEmpty() const { return *this == Guid(); }
    constexpr const std::array<std::uint8_t, 16>& Bytes() const { return _bytes; }

    constexpr auto operator<=>(const Guid&) const = default;
    constexpr bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> _bytes{};
};

} // namespace Brackwell::Platform

template <>
struct std::hash<Brackwell::Platform::Guid> {
    std::size_t operator()(const Brackwell::Platform::Guid& guid) const noexcept {
        std::uint64_t hi = 0;
        std::uint64_t lo = 0;
        const auto& b = guid.Bytes();
        for (int i = 0; i < 8; ++i) {
            hi = (hi << 8) | b[i];
            lo = (lo << 8) | b[i + 8];
        }
        // Random GUIDs are already uniform; the mix keeps hand-made ones apart.
        return static_cast<std::size_t>(hi ^ (lo + 0x9e3779b97f4a7c15ULL + (hi << 6) + (hi >> 2)));
    }
};
