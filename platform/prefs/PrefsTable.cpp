#include "platform/prefs/PrefsTable.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

namespace {

constexpr std::string_view IntType = "int";
constexpr std::string_view FloatType = "float";
constexpr std::string_view StringType = "string";

[[noreturn]] void Bad(const std::string& key, std::string_view why) {
    throw FormatError(fmt::format("Preference '{}': {}", key, why));
}

bool IsUtf8(std::string_view text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

} // namespace

void PrefsTable::Erase(std::string_view key) {
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

void PrefsTable::Set(std::string_view key, Value value) {
    // The file is JSON text: a key or string that is not UTF-8 could never be
    // saved and would make every later save fail, so it is refused here.
    if (!IsUtf8(key)) throw ArgumentOutOfRange("key", "<bytes>", "A preference key must be UTF-8 text");
    if (const auto* s = std::get_if<std::string>(&value); s && !IsUtf8(*s)) {
        throw ArgumentOutOfRange("value", "<bytes>", "A preference string must be UTF-8 text");
    }
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        throw ArgumentOutOfRange("value", fmt::format("{}", *f), "A preference float must be finite");
    }
    if (auto it = _values.find(key); it != _values.end()) {
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
}

nlohmann::ordered_json PrefsTable::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _values) {
        nlohmann::ordered_json entry;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) entry["type"] = IntType;
                else if constexpr (std::is_same_v<T, float>) entry["type"] = FloatType;
                else entry["type"] = StringType;
                entry["value"] = v;
            },
            value);
        json[key] = std::move(entry);
    }
    return json;
}

PrefsTable PrefsTable::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw FormatError("Preferences must be a JSON object");
    PrefsTable table;
    for (const auto& [key, entry] : json.items()) {
        if (!entry.is_object()) Bad(key, "entry is not an object");
        auto type = entry.find("type");
        auto value = entry.find("value");
        if (type == entry.end() || !type->is_string()) Bad(key, "missing \"type\"");
        if (value == entry.end()) Bad(key, "missing \"value\"");
        const auto& typeName = type->get_ref<const std::string&>();
        if (typeName == IntType) {
            if (!value->is_number_integer()) Bad(key, "int value is not an integer");
            // Read as 64 bits first so an out-of-range number is caught, not wrapped.
            bool fits = value->is_number_unsigned()
                            ? value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                            : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                  value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (!fits) Bad(key, "int value out of range");
            table._values.emplace(key, static_cast<std::int32_t>(value->get<std::int64_t>()));
        } else if (typeName == FloatType) {
            if (!value->is_number()) Bad(key, "float value is not a number");
            double d = value->get<double>();
            if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) Bad(key, "float value out of range");
            table._values.emplace(key, static_cast<float>(d));
        } else if (typeName == StringType) {
            if (!value->is_string()) Bad(key, "string value is not a string");
            table._values.emplace(key, value->get<std::string>());
        } else {
            Bad(key, fmt::format("unknown type \"{}\"", typeName));
        }
    }
    return table;
}

} // namespace Brackwell::Platform
