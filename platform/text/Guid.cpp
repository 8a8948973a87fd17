/*
 * Creates, parses and prints 128-bit ids held as sixteen bytes in text order. Parsing goes through
 * the TryParse that returns an optional: it trims, strips one matching pair of brackets and leaves
 * the digits to ParseBody, while the other two parsers differ just in how they report failure.
 * NewGuid draws from a per-thread engine, so concurrent callers share no generator state.
 */
#include "platform/text/Guid.hpp"

#include <random>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// 32 hex digits, either plain or with hyphens after digits 8, 12, 16 and 20.
std::optional<Guid> ParseBody(std::string_view body) {
    // The length alone picks the form: 32 digits plus 4 hyphens make 36. With the hyphens in place
    // exactly 32 characters are left, so digit stays below 32 and the byte index below 16.
    const bool hyphenated = body.size() == 36;
    if (!hyphenated && body.size() != 32) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    int digit = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (body[i] != '-') return std::nullopt;
            continue;
        }
        const int v = HexValue(body[i]);
        if (v < 0) return std::nullopt;
        // The first digit of a pair is the high half: "4f" stores 0x40, then ORs in 0x0F to give
        // 0x4F.
        bytes[digit / 2] = static_cast<std::uint8_t>(bytes[digit / 2] | (digit % 2 == 0 ? v << 4 : v));
        ++digit;
    }
    return Guid(bytes);
}

} // namespace

Guid Guid::NewGuid() {
    // Ids must differ across runs and threads, so this does not use the
    // seedable game random source.
    thread_local std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::array<std::uint8_t, 16> bytes{};
    for (int half = 0; half < 2; ++half) {
        std::uint64_t word = engine();
        for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
    // The third text group now begins with 4 and the fourth with 8, 9, a or b. That leaves 122
    // random bits, and the result can never equal Empty().
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    text = Trim(text);
    // The size check keeps a lone "{" from making size - 2 wrap below zero.
    if (text.size() >= 2) {
        const char open = text.front();
        const char close = text.back();
        if (open == '{' || open == '(') {
            if ((open == '{' && close != '}') || (open == '(' && close != ')')) return std::nullopt;
            // White space inside the brackets is not trimmed, so it fails in ParseBody.
            return ParseBody(text.substr(1, text.size() - 2));
        }
    }
    return ParseBody(text);
}

bool Guid::TryParse(std::string_view text, Guid& result) {
    auto parsed = TryParse(text);
    // On failure result keeps its old value.
    if (!parsed) return false;
    result = *parsed;
    return true;
}

Guid Guid::Parse(std::string_view text) {
    auto parsed = TryParse(text);
    if (!parsed) throw FormatError("\"" + std::string(text) + "\" is not a GUID: expected 32 hex digits, optionally as 8-4-4-4-12 in braces or parentheses.");
    return *parsed;
}

std::string Guid::ToString() const {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(Hex[_bytes[i] >> 4]);
        text.push_back(Hex[_bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace Brackwell::Platform
