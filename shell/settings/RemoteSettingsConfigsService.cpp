/*
 * Answers typed setting lookups from the text the remote source gives. Each TryGet fetches its
 * text through Text; the number and bool overloads do so by way of Convert, with their own parser
 * and a type name for the warning. The out value is overwritten on every call, with an empty or
 * zero value when there is no answer, so a caller must go by the returned bool and apply its
 * default afterwards. The parsers are static and need no service.
 */
#include "shell/settings/RemoteSettingsConfigsService.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "foundation/extensions/TypeTaggedLogger.hpp"

namespace Brackwell::Dockmere::Settings {

namespace {

// The result is a view into the caller's text and must not outlive it. The cast to unsigned char
// is needed because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The trimmed text without a leading '+' (from_chars refuses it), unless a
// sign follows it.
std::string_view NumberBody(std::string_view text) {
    text = Trim(text);
    // With two signs the '+' stays, so that from_chars refuses the text: "+5" becomes "5", but
    // "+-5" fails instead of being read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = NumberBody(text);
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12x" gives 12 with ptr at the
    // 'x'; the end check refuses it. A number outside T's range comes back as an error code.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // from_chars reads "inf" and "nan" as valid floating-point values, so they have to be refused
    // separately.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

} // namespace

RemoteSettingsConfigsService::RemoteSettingsConfigsService(std::shared_ptr<RemoteSettingsService> remoteSettings)
    : _remoteSettings(std::move(remoteSettings)) {}

std::optional<int> RemoteSettingsConfigsService::ParseInt(std::string_view text) { return ParseWhole<int>(text); }
std::optional<float> RemoteSettingsConfigsService::ParseFloat(std::string_view text) { return ParseWhole<float>(text); }
std::optional<double> RemoteSettingsConfigsService::ParseDouble(std::string_view text) { return ParseWhole<double>(text); }

std::optional<bool> RemoteSettingsConfigsService::ParseBool(std::string_view text) {
    text = Trim(text);
    auto equalsIgnoringCase = [&](std::string_view word) {
        // The sizes are compared first because std::equal reads as many characters from word as
        // text has.
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

std::optional<std::string> RemoteSettingsConfigsService::Text(std::string_view key) {
    auto text = _remoteSettings->GetRemoteConfigsValueAsString(key, std::nullopt);
    if (!text || text->empty()) return std::nullopt;
    return text;
}

template <class T, class Parse>
bool RemoteSettingsConfigsService::Convert(std::string_view key, T& value, Parse parse, std::string_view typeName) {
    value = T{};
    auto text = Text(key);
    if (!text) return false;
    auto parsed = parse(*text);
    if (!parsed) {
        ::Brackwell::Utils::Logging::TypeTaggedLogger<RemoteSettingsConfigsService>::SelfLogWarning(
            "Remote setting '" + std::string(key) + "' = '" + *text + "' is not " + std::string(typeName) +
            "; using the default");
        return false;
    }
    value = *parsed;
    return true;
}

bool RemoteSettingsConfigsService::TryGet(std::string_view key, std::string& value) {
    auto text = Text(key);
    value = text.value_or(std::string());
    return text.has_value();
}

bool RemoteSettingsConfigsService::TryGet(std::string_view key, int& value) {
    return Convert(key, value, &ParseInt, "a 32-bit integer");
}

bool RemoteSettingsConfigsService::TryGet(std::string_view key, float& value) {
    return Convert(key, value, &ParseFloat, "a finite number");
}

bool RemoteSettingsConfigsService::TryGet(std::string_view key, double& value) {
    return Convert(key, value, &ParseDouble, "a finite number");
}

bool RemoteSettingsConfigsService::TryGet(std::string_view key, bool& value) {
    return Convert(key, value, &ParseBool, "True or False");
}

} // namespace Brackwell::Dockmere::Settings
