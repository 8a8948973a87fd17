// Reads the fields of one JSON object (a component's "fields", a record, a
// data asset) into typed members, strictly: a value of the wrong JSON type, a
// value under its stated minimum, an unknown enum name, a reference to
// nothing or to the wrong kind, and (at Finish) a field nobody read all fail
// with a ContentError naming the file, the object path and the field.
//
// A component or record declares its fields once, as a member template that
// every field visitor walks (this reader, the HandleRemapper of Instantiate,
// the FieldAssigner of SetField, the ReferenceCollector):
//     template <class V>
//     void Fields(V& v) {
//         v.Field("Speed", _speed, FieldRule::Above(0))
//          .Field("Seats", _seats, FieldRule::AtLeast(1))
//          .Field("Target", _target);               // Handle<Mover>: {"ref": "Level/Truck"}
//     }
// defined in the header, or declared there and defined in the .cpp followed
// by DOCKMERE_FIELDS(Type) (which instantiates it for every visitor). Checks
// that span fields or refuse a read value go in an optional
// `void CheckFields(FieldReader& r)`, which the reader calls after Fields.
//
// Value forms: numbers, bools, strings; enums by the name EnumName gives
// them; Vector2/Vector3 as [x, y(, z)]; rotations as Euler degrees [x, y, z];
// colours as "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1; GUIDs as text;
// arrays as JSON arrays; std::optional as the value or null; records as
// objects; std::shared_ptr<Base> of a registered polymorphic base as an
// object with "$type". References: Handle<GameObject> or Handle<T> for a
// component as {"ref": "Root/Child"}; id assets {"id": "Name"}; data assets
// {"data": "Name"}; templates {"template": "Name"}; null for none. A missing
// field keeps its default unless the rule says Required.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/TypeName.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/FieldRule.hpp"
#include "platform/core/FieldTraits.hpp"
#include "platform/core/HandleRemapper.hpp"
#include "platform/core/JsonNumber.hpp"
#include "platform/core/ReferenceCollector.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/DataAsset.hpp"
#include "platform/scene_io/IdAsset.hpp"
#include "platform/scene_io/ReadContext.hpp"
#include "platform/scene_io/RecordRegistry.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/text/FormatArg.hpp"
#include "platform/text/Guid.hpp"

namespace Brackwell::Platform {

class FieldReader;

namespace Detail {
template <class T>
concept ReadsFields = HasFields<T, FieldReader>;

std::string JsonTypeName(const nlohmann::json& value);
std::string NumberText(double value);
} // namespace Detail

// For the rare field whose content form no visitor can express (it is read
// through a helper): `if constexpr (IsFieldReader<V>) ...` inside Fields.
template <class V>
inline constexpr bool IsFieldReader = std::is_same_v<V, FieldReader>;

// Reads target's field list, then runs its CheckFields if it has one.
template <class T>
void ReadFieldsOf(T& target, FieldReader& reader);

class FieldReader {
public:
    // objectPath names the object in the file; fieldPrefix is put before each
    // key in messages ("Mover." gives "Mover.Speed").
    FieldReader(ReadContext& context, const nlohmann::json& object, std::string objectPath, std::string fieldPrefix);

    ReadContext& Context() const { return *_context; }
    const std::string& ObjectPath() const { return _objectPath; }
    std::string FieldPath(std::string_view key) const { return _prefix + std::string(key); }
    bool Has(std::string_view key) const;

    template <class T>
    FieldReader& Field(std::string_view key, T& out, const FieldRule& rule = {}) {
        auto it = _object->find(key);
        _consumed.insert(std::string(key));
        if (it == _object->end()) {
            if (rule.IsRequired && !_keepMissing) Fail(FieldPath(key), "is required");
            return *this;
        }
        ReadValue(*it, out, FieldPath(key), rule);
        return *this;
    }

    template <class T>
    FieldReader& Required(std::string_view key, T& out, FieldRule rule = {}) {
        rule.IsRequired = true;
        return Field(key, out, rule);
    }

    // For fields read over a component that is already filled (an override
    // on a template instance): a field left out keeps its value, even a
    // required one.
    void KeepMissing() { _keepMissing = true; }

    // Marks a key as read without reading it (a caller handles it).
    void Skip(std::string_view key) { _consumed.insert(std::string(key)); }
    // Fails on the first key no Field call asked for.
    void Finish() const;

    [[noreturn]] void Fail(const std::string& fieldPath, const std::string& detail) const;

    // One value at fieldPath, with the same rules as a field.
    template <class T>
    void ReadValue(const nlohmann::json& value, T& out, const std::string& fieldPath, const FieldRule& rule);

private:
    template <class T>
    void ReadNumber(const nlohmann::json& value, T& out, const std::string& fieldPath, const FieldRule& rule);
    template <class E>
    void ReadEnum(const nlohmann::json& value, E& out, const std::string& fieldPath);
    template <class U>
    void ReadHandle(const nlohmann::json& value, Handle<U>& out, const std::string& fieldPath, const FieldRule& rule);
    template <class U>
    void ReadShared(const nlohmann::json& value, std::shared_ptr<U>& out, const std::string& fieldPath,
                    const FieldRule& rule);
    template <class R>
    void ReadRecord(const nlohmann::json& value, R& out, const std::string& fieldPath);

    // The single key of a reference object ({"ref": ...}), checked; null for JSON null.
    const nlohmann::json* ReferenceName(const nlohmann::json& value, std::string_view key, const std::string& fieldPath,
                                        const FieldRule& rule) const;
    std::vector<float> ReadFloats(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount,
                                  const std::string& fieldPath, const char* what) const;
    Color ReadColor(const nlohmann::json& value, const std::string& fieldPath) const;
    void CheckMin(double value, const std::string& fieldPath, const FieldRule& rule) const;
    [[noreturn]] void FailType(const nlohmann::json& value, const std::string& fieldPath, const char* expected) const;
    std::shared_ptr<const IdAsset> LookupId(const std::string& name, const std::string& fieldPath,
                                            const FieldRule& rule) const;
    std::shared_ptr<const DataAsset> LookupData(const std::string& name, const std::string& fieldPath) const;
    TemplateRef LookupTemplate(const std::string& name, const std::string& fieldPath) const;

    ReadContext* _context;
    const nlohmann::json* _object;
    std::string _objectPath;
    std::string _prefix;
    std::set<std::string, std::less<>> _consumed;
    bool _keepMissing = false;
};

template <class T>
void FieldReader::ReadValue(const nlohmann::json& value, T& out, const std::string& fieldPath, const FieldRule& rule) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) FailType(value, fieldPath, "true or false");
        out = value.get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        ReadNumber(value, out, fieldPath, rule);
    } else if constexpr (std::is_enum_v<T>) {
        ReadEnum(value, out, fieldPath);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) FailType(value, fieldPath, "a string");
        out = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        auto v = ReadFloats(value, 2, 2, fieldPath, "[x, y]");
        out = Vector2(v[0], v[1]);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        auto v = ReadFloats(value, 3, 3, fieldPath, "[x, y, z]");
        out = Vector3(v[0], v[1], v[2]);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        auto v = ReadFloats(value, 3, 3, fieldPath, "Euler degrees [x, y, z]");
        out = Math::Euler(v[0], v[1], v[2]);
    } else if constexpr (std::is_same_v<T, Color>) {
        out = ReadColor(value, fieldPath);
    } else if constexpr (std::is_same_v<T, Guid>) {
        if (!value.is_string()) FailType(value, fieldPath, "a GUID text");
        auto parsed = Guid::TryParse(value.get<std::string>());
        if (!parsed) Fail(fieldPath, "'" + value.get<std::string>() + "' is not a GUID");
        out = *parsed;
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        const nlohmann::json* name = ReferenceName(value, "template", fieldPath, rule);
        out = name ? LookupTemplate(name->get<std::string>(), fieldPath) : TemplateRef();
    } else if constexpr (Detail::IsStdVector<T>::value) {
        using U = typename T::value_type;
        if (!value.is_array()) FailType(value, fieldPath, "an array");
        out.clear();
        // Sized first: deferred references hold the address of their element.
        out.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string elementPath = fieldPath + "[" + std::to_string(i) + "]";
            FieldRule elementRule = rule;
            elementRule.IsRequired = false;
            if constexpr (std::is_same_v<U, bool>) {
                bool element = false;
                ReadValue(value[i], element, elementPath, elementRule);
                out[i] = element;
            } else {
                ReadValue(value[i], out[i], elementPath, elementRule);
            }
        }
    } else if constexpr (Detail::IsStdOptional<T>::value) {
        if (value.is_null()) {
            if (rule.IsRequired) Fail(fieldPath, "is required");
            out.reset();
        } else {
            ReadValue(value, out.emplace(), fieldPath, rule);
        }
    } else if constexpr (Detail::IsHandle<T>::value) {
        ReadHandle(value, out, fieldPath, rule);
    } else if constexpr (Detail::IsSharedPtr<T>::value) {
        ReadShared(value, out, fieldPath, rule);
    } else if constexpr (Detail::ReadsFields<T>) {
        ReadRecord(value, out, fieldPath);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no content form; give it a field list (Fields)");
    }
}

template <class T>
void FieldReader::ReadNumber(const nlohmann::json& value, T& out, const std::string& fieldPath, const FieldRule& rule) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) FailType(value, fieldPath, "a number");
        const std::optional<T> number = JsonNumberAs<T>(value);
        if (!number) Fail(fieldPath, "is not a finite number");
        CheckMin(value.get<double>(), fieldPath, rule);
        out = *number;
    } else {
        if (!value.is_number_integer()) FailType(value, fieldPath, "a whole number");
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) Fail(fieldPath, "is too large");
            CheckMin(static_cast<double>(v), fieldPath, rule);
            out = static_cast<T>(v);
        } else {
            const auto v = value.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0) Fail(fieldPath, std::to_string(v) + " is below the minimum 0");
            } else if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                       v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                Fail(fieldPath, "is out of range");
            }
            CheckMin(static_cast<double>(v), fieldPath, rule);
            out = static_cast<T>(v);
        }
    }
}

template <class E>
void FieldReader::ReadEnum(const nlohmann::json& value, E& out, const std::string& fieldPath) {
    static_assert(NamedEnum<E>, "an enum field needs `std::string_view EnumName(E)` found by lookup");
    if (!value.is_string()) FailType(value, fieldPath, "an enum name");
    const std::string text = value.get<std::string>();
    using Underlying = std::underlying_type_t<E>;
    // The name table is the EnumName function: walk the small values it can name.
    std::string known;
    const int low = std::is_signed_v<Underlying> ? -16 : 0;
    for (int i = low; i < 1024; ++i) {
        const E candidate = static_cast<E>(static_cast<Underlying>(i));
        const std::string_view name = EnumName(candidate);
        if (name.empty()) continue;
        if (name == text) {
            out = candidate;
            return;
        }
        known += known.empty() ? "" : ", ";
        known += name;
    }
    Fail(fieldPath, "'" + text + "' is not a " + ShortTypeName<E>() + " (one of: " + known + ")");
}

template <class U>
void FieldReader::ReadHandle(const nlohmann::json& value, Handle<U>& out, const std::string& fieldPath,
                             const FieldRule& rule) {
    const nlohmann::json* name = ReferenceName(value, "ref", fieldPath, rule);
    out = Handle<U>();
    if (!name) return;
    if (!_context->HasObjects()) Fail(fieldPath, "object references are not allowed here");
    // Objects later in the file can be named, so the lookup waits for the whole file.
    _context->Defer([this_context = _context, file = _context->File(), objectPath = _objectPath, fieldPath,
                     path = name->get<std::string>(), target = &out] {
        auto fail = [&](const std::string& detail) { throw ContentError(file, objectPath, fieldPath, detail); };
        GameObject* object = this_context->FindObject(path, fail);
        if (!object) fail("no object at '" + path + "'");
        if constexpr (std::is_same_v<U, GameObject>) {
            *target = Handle<GameObject>(object);
        } else {
            U* component = object->GetComponent<U>();
            if (!component) fail("'" + path + "' has no " + ShortTypeName<U>());
            *target = Handle<U>(component);
        }
    });
}

template <class U>
void FieldReader::ReadShared(const nlohmann::json& value, std::shared_ptr<U>& out, const std::string& fieldPath,
                             const FieldRule& rule) {
    using Plain = std::remove_const_t<U>;
    if constexpr (std::is_base_of_v<IdAsset, Plain>) {
        static_assert(std::is_const_v<U>, "id assets are shared read-only: use std::shared_ptr<const T>");
        const nlohmann::json* name = ReferenceName(value, "id", fieldPath, rule);
        out.reset();
        if (!name) return;
        auto asset = LookupId(name->get<std::string>(), fieldPath, rule);
        out = std::dynamic_pointer_cast<U>(asset);
        if (!out) {
            Fail(fieldPath, "id '" + asset->Name() + "' is a " + asset->Kind() + ", not a " + ShortTypeName<Plain>());
        }
    } else if constexpr (std::is_base_of_v<DataAsset, Plain>) {
        static_assert(std::is_const_v<U>, "data assets are shared read-only: use std::shared_ptr<const T>");
        const nlohmann::json* name = ReferenceName(value, "data", fieldPath, rule);
        out.reset();
        if (!name) return;
        auto asset = LookupData(name->get<std::string>(), fieldPath);
        out = std::dynamic_pointer_cast<U>(asset);
        if (!out) {
            Fail(fieldPath, "data asset '" + asset->Name() + "' is a " + ShortTypeName(typeid(*asset)) + ", not a " +
                                ShortTypeName<Plain>());
        }
    } else {
        // An inline polymorphic record tagged with "$type".
        if (value.is_null()) {
            if (rule.IsRequired) Fail(fieldPath, "is required");
            out.reset();
            return;
        }
        if (!value.is_object()) FailType(value, fieldPath, "an object with \"$type\"");
        auto tag = value.find("$type");
        if (tag == value.end()) Fail(fieldPath, "needs a \"$type\"");
        if (!tag->is_string()) FailType(*tag, fieldPath + ".$type", "a type name");
        const auto& registry = RecordRegistry<Plain>::Builtin();
        const auto* entry = registry.Find(tag->template get<std::string>());
        if (!entry) {
            Fail(fieldPath + ".$type",
                 "unknown " + ShortTypeName<Plain>() + " type '" + tag->template get<std::string>() + "'");
        }
        std::shared_ptr<Plain> made = entry->Create();
        FieldReader nested(*_context, value, _objectPath, fieldPath + ".");
        nested.Skip("$type");
        entry->Read(*made, nested);
        nested.Finish();
        out = std::move(made);
    }
}

template <class R>
void FieldReader::ReadRecord(const nlohmann::json& value, R& out, const std::string& fieldPath) {
    if (!value.is_object()) FailType(value, fieldPath, "an object");
    FieldReader nested(*_context, value, _objectPath, fieldPath + ".");
    ReadFieldsOf(out, nested);
    nested.Finish();
}

template <class T>
void ReadFieldsOf(T& target, FieldReader& reader) {
    target.Fields(reader);
    if constexpr (requires { target.CheckFields(reader); }) target.CheckFields(reader);
}

} // namespace Brackwell::Platform

// After the out-of-line definition of `template <class V> void Type::Fields(V&)`
// in the type's .cpp, at the same namespace scope: `DOCKMERE_FIELDS(Mover);`
#define DOCKMERE_FIELDS(Type)                                                                       \
    template void Type::Fields(::Brackwell::Platform::FieldReader&);                                 \
    template void Type::Fields(::Brackwell::Platform::HandleRemapper&);                              \
    template void Type::Fields(::Brackwell::Platform::FieldAssigner&);                               \
    template void Type::Fields(::Brackwell::Platform::ReferenceCollector&)
