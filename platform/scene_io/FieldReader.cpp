/*
 * Holds the parts of the strict field reader that don't depend on the field's type: shape checks,
 * number lists, colours, range checks and reference lookups. The templates in the header choose
 * the form for each member type and call these helpers with the JSON value and its field path.
 * Every rejection ends in a ContentError built from the context's file, the object path and that
 * field path. The caller runs Finish last, once all fields have been asked for, because it
 * compares the object's keys with those recorded so far.
 */
#include "platform/scene_io/FieldReader.hpp"

#include <cstdio>

#include "platform/scene_io/DataAssetLibrary.hpp"
#include "platform/scene_io/IdAssetLibrary.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"

namespace Brackwell::Platform {

namespace Detail {

// The names carry their article because they are put straight after "got " in messages, as in
// "expected a string, got an array".
std::string JsonTypeName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unsupported value";
    }
}

// "%g" keeps six significant digits and drops trailing zeros, so 0.5 prints as "0.5" and 1234567
// as "1.23457e+06". The text is for messages only.
std::string NumberText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace Detail

// The context and the JSON object are kept by pointer, so both must outlive the reader.
FieldReader::FieldReader(ReadContext& context, const nlohmann::json& object, std::string objectPath,
                         std::string fieldPrefix)
    : _context(&context), _object(&object), _objectPath(std::move(objectPath)), _prefix(std::move(fieldPrefix)) {
    if (!object.is_object()) {
        std::string where = _prefix;
        // The prefix ends in a dot so that keys can be appended. Here the object itself is at
        // fault, so "Mover." is reported as "Mover".
        if (!where.empty() && where.back() == '.') where.pop_back();
        throw ContentError(context.File(), _objectPath, where, "expected an object of fields, got " + Detail::JsonTypeName(object));
    }
}

// Does not mark the key as consumed: a key that is only tested here still fails in Finish. A key
// whose value is null counts as present.
bool FieldReader::Has(std::string_view key) const { return _object->contains(key); }

// Looks at this object's own keys only. A nested record has its own reader with its own consumed
// set, and is finished separately.
void FieldReader::Finish() const {
    for (auto& [key, value] : _object->items()) {
        if (!_consumed.contains(key)) Fail(FieldPath(key), "unknown field");
    }
}

void FieldReader::Fail(const std::string& fieldPath, const std::string& detail) const {
    throw ContentError(_context->File(), _objectPath, fieldPath, detail);
}

void FieldReader::FailType(const nlohmann::json& value, const std::string& fieldPath, const char* expected) const {
    Fail(fieldPath, std::string("expected ") + expected + ", got " + Detail::JsonTypeName(value));
}

void FieldReader::CheckMin(double value, const std::string& fieldPath, const FieldRule& rule) const {
    if (!rule.Min) return;
    // With a minimum of 0, an exclusive rule rejects 0 itself, while the inclusive rule below
    // accepts it.
    if (rule.MinExclusive && !(value > *rule.Min)) {
        Fail(fieldPath, Detail::NumberText(value) + " must be above " + Detail::NumberText(*rule.Min));
    }
    if (!rule.MinExclusive && value < *rule.Min) {
        Fail(fieldPath, Detail::NumberText(value) + " is below the minimum " + Detail::NumberText(*rule.Min));
    }
}

// The returned pointer refers to the string inside value, so it is good only while that JSON
// lives. Null comes back only for an optional JSON null; any other bad form throws.
const nlohmann::json* FieldReader::ReferenceName(const nlohmann::json& value, std::string_view key,
                                                 const std::string& fieldPath, const FieldRule& rule) const {
    if (value.is_null()) {
        if (rule.IsRequired) Fail(fieldPath, "is required");
        return nullptr;
    }
    const std::string form = "{\"" + std::string(key) + "\": \"Name\"}";
    // Exactly one key is allowed: {"ref": "A", "x": 1} and {} are both refused, with the "other
    // keys" text.
    if (!value.is_object() || value.size() != 1 || !value.contains(key)) {
        Fail(fieldPath, "expected a reference " + form + " or null, got " +
                            (value.is_object() ? "an object with other keys" : Detail::JsonTypeName(value)));
    }
    const nlohmann::json& name = value.at(std::string(key));
    if (!name.is_string() || name.get<std::string>().empty()) Fail(fieldPath, "expected a reference " + form);
    return &name;
}

std::vector<float> FieldReader::ReadFloats(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount,
                                           const std::string& fieldPath, const char* what) const {
    // A fixed-size value passes the same number twice, such as 3 and 3 for [x, y, z]. A wrong
    // count is reported as a count, and a value that is not an array by its JSON type.
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        Fail(fieldPath, std::string("expected ") + what + ", got " +
                            (value.is_array() ? std::to_string(value.size()) + " numbers" : Detail::JsonTypeName(value)));
    }
    std::vector<float> out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            FailType(value[i], fieldPath + "[" + std::to_string(i) + "]", "a number");
        }
        const double v = value[i].get<double>();
        // The range is tested on the double, before narrowing. 1e39 is finite as a double but
        // above the largest float, about 3.4e38, so it is refused here instead of being cast.
        if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
            Fail(fieldPath + "[" + std::to_string(i) + "]", "is not a finite number");
        }
        out.push_back(static_cast<float>(v));
    }
    return out;
}

Color FieldReader::ReadColor(const nlohmann::json& value, const std::string& fieldPath) const {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // The length is tested first so that text[0] exists. Requiring hex digits after the '#'
        // means std::stoi below cannot throw or accept a sign or a space.
        const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                             text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!shapeOk) Fail(fieldPath, "'" + text + "' is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
        // Each channel is two hex digits scaled to 0..1. "#ff8000" gives 255/255 = 1, 128/255 =
        // about 0.502 and 0, with alpha 1 because there is no fourth pair.
        auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
        return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }
    if (!value.is_array()) FailType(value, fieldPath, "a colour \"#rrggbb(aa)\" or [r, g, b, a]");
    auto v = ReadFloats(value, 3, 4, fieldPath, "a colour [r, g, b] or [r, g, b, a]");
    // Array channels are already fractions, so [255, 128, 0] fails at index 0 rather than being
    // scaled.
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] < 0 || v[i] > 1) Fail(fieldPath + "[" + std::to_string(i) + "]", "a colour channel is between 0 and 1");
    }
    return Color{v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

// Returns non-null or throws. An empty IdKind accepts an id of any kind; the cast to the member's
// C++ type is a separate check, made by ReadShared.
std::shared_ptr<const IdAsset> FieldReader::LookupId(const std::string& name, const std::string& fieldPath,
                                                     const FieldRule& rule) const {
    if (!_context->Ids()) Fail(fieldPath, "id references are not available here");
    auto asset = _context->Ids()->Find(name);
    if (!asset) Fail(fieldPath, "no id asset '" + name + "'");
    if (!rule.IdKind.empty() && asset->Kind() != rule.IdKind) {
        Fail(fieldPath, "id '" + name + "' is a " + asset->Kind() + ", not a " + rule.IdKind);
    }
    return asset;
}

// While a batch of data assets is loading, the result may be an asset whose fields are not read
// yet. Its name and type can be relied on at this point, but not its field values.
std::shared_ptr<const DataAsset> FieldReader::LookupData(const std::string& name, const std::string& fieldPath) const {
    if (!_context->Data()) Fail(fieldPath, "data asset references are not available here");
    auto asset = _context->Data()->Find(name);
    if (!asset) Fail(fieldPath, "no data asset '" + name + "'");
    return asset;
}

TemplateRef FieldReader::LookupTemplate(const std::string& name, const std::string& fieldPath) const {
    if (!_context->Templates()) Fail(fieldPath, "template references are not available here");
    TemplateRef found = _context->Templates()->Find(name);
    if (!found) Fail(fieldPath, "no template '" + name + "'");
    return found;
}

} // namespace Brackwell::Platform
