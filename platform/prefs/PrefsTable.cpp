/*
 * Holds typed preference values by key and converts them to and from JSON. Set refuses values the
 * JSON text could not carry, so one bad value cannot block saving the rest. ToJson tags each value
 * with its type, and FromJson goes by that tag rather than by how a number is written. Reading
 * works entry by entry: ReadEntry gives either a value for the table or a reason that ends up in a
 * message to the caller.
 */
#include "platform/prefs/PrefsTable.hpp"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/Exceptions.hpp"
#include "platform/core/JsonNumber.hpp"

namespace Brackwell::Platform {

namespace {

// ToJson writes these names and ReadEntry matches them, so renaming one would drop entries already
// saved under the old name.
constexpr std::string_view IntType = "int";
constexpr std::string_view FloatType = "float";
constexpr std::string_view StringType = "string";

// Building the JSON string does not check its bytes; dump() does, and by default throws on invalid
// UTF-8. The text is thrown away.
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

// All checks come before the map is touched, so a refused value leaves the old one in place. An
// accepted value may change the key's type.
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

nlohmann::json PrefsTable::ToJson() const {
    // nlohmann::json keeps its members in a sorted map, so the file lists the
    // keys in order and each insertion is cheap (an insertion-ordered object
    // would search every earlier key on each one).
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        nlohmann::json entry;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The tag comes from the variant's held type, so a float 2 stays a float when read
                // back.
                if constexpr (std::is_same_v<T, std::int32_t>) entry["type"] = IntType;
                else if constexpr (std::is_same_v<T, float>) entry["type"] = FloatType;
                else entry["type"] = StringType;
                entry["value"] = v;
            },
            value);
        json.emplace(key, std::move(entry));
    }
    return json;
}

namespace {

std::string Describe(const nlohmann::json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    // Invalid bytes are replaced instead of throwing, so describing a bad value cannot itself fail
    // on them.
    if (value.is_string()) return "the text " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (value.is_boolean()) return "the boolean " + value.dump();
    if (value.is_number_float()) return "the fraction " + value.dump();
    if (value.is_null()) return "null";
    return "the number " + value.dump();
}

// The value of one entry, or the reason it cannot be one.
std::variant<PrefsTable::Value, std::string> ReadEntry(const nlohmann::json& entry) {
    using Result = std::variant<PrefsTable::Value, std::string>;
    if (!entry.is_object()) return Result(std::in_place_index<1>, "should be an object {\"type\", \"value\"}, not " + Describe(entry));
    auto type = entry.find("type");
    auto value = entry.find("value");
    if (type == entry.end()) return Result(std::in_place_index<1>, "has no \"type\"");
    if (!type->is_string())
        return Result(std::in_place_index<1>, "\"type\" should be \"int\", \"float\" or \"string\", not " + Describe(*type));
    if (value == entry.end()) return Result(std::in_place_index<1>, "has no \"value\"");
    const auto& typeName = type->get_ref<const std::string&>();
    auto expected = [&](std::string_view what) {
        return Result(std::in_place_index<1>,
                      fmt::format("is of type \"{}\", so its value should be {}, not {}", typeName, what, Describe(*value)));
    };
    if (typeName == IntType) {
        // The JSON form counts here: 3 passes, but 3.0 is a floating-point number and is refused.
        if (!value->is_number_integer()) return expected("an integer");
        const auto number = JsonNumberAs<std::int32_t>(*value);
        if (!number) return expected("an integer from -2147483648 to 2147483647");
        return Result(std::in_place_index<0>, *number);
    }
    if (typeName == FloatType) {
        // Integers pass too, so a hand-written 2 is a valid float.
        if (!value->is_number()) return expected("a number");
        const auto number = JsonNumberAs<float>(*value);
        if (!number) return expected("a number within the float range");
        return Result(std::in_place_index<0>, *number);
    }
    if (typeName == StringType) {
        if (!value->is_string()) return expected("a text");
        // Index 0 marks a value. A bare std::string would select the reason alternative, and a
        // good entry would be dropped.
        return Result(std::in_place_index<0>, value->get<std::string>());
    }
    return Result(std::in_place_index<1>,
                  fmt::format("has the unknown type \"{}\" (expected \"int\", \"float\" or \"string\")", typeName));
}

} // namespace

PrefsTable PrefsTable::FromJson(const nlohmann::json& json, std::vector<std::string>& dropped) {
    // Without an object there are no entries to salvage, so this throws instead of adding to
    // dropped.
    if (!json.is_object()) throw FormatError("Preferences must be a JSON object, not " + Describe(json));
    PrefsTable table;
    for (const auto& [key, entry] : json.items()) {
        auto read = ReadEntry(entry);
        if (auto* value = std::get_if<Value>(&read)) {
            table._values.emplace(key, std::move(*value));
        } else {
            dropped.push_back(fmt::format("Preference '{}' {}; it is dropped", key, std::get<std::string>(read)));
        }
    }
    return table;
}

} // namespace Brackwell::Platform
