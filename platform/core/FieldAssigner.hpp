// Sets one field of a component or record by its content key, walking the
// type's field list, for tests that build objects in code:
//     Platform::SetField(screen, "MoneyCounter", Handle<CommonProductCounterView>(&counter));
// The value's type must be the field's exactly (text may be given as a
// literal, and a std::shared_ptr<T> fills a std::shared_ptr<const T>); an
// unknown key or another type throws InvalidOperation naming the key.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Exceptions.hpp"
#include "platform/core/FieldRule.hpp"
#include "platform/core/FieldTraits.hpp"
#include "platform/core/TypeName.hpp"

namespace Brackwell::Platform {

class FieldAssigner {
public:
    template <class Value>
    FieldAssigner(std::string_view key, const Value& value)
        : _key(key), _value(&value), _type(&typeid(Value)) {}
    // With a second form of the value, taken when the field has its type.
    template <class Value, class Alternate>
    FieldAssigner(std::string_view key, const Value& value, const Alternate& alternate)
        : _key(key), _value(&value), _type(&typeid(Value)), _alternate(&alternate), _alternateType(&typeid(Alternate)) {}

    template <class T>
    FieldAssigner& Field(std::string_view key, T& member, const FieldRule& = {}) {
        if (key != _key) return *this;
        const void* value = _value;
        if (typeid(T) != *_type) {
            if (!_alternateType || typeid(T) != *_alternateType) {
                throw InvalidOperation("Field '" + _key + "' is a " + ShortTypeName<T>() + ", not a " +
                                       ShortTypeName(*_type));
            }
            value = _alternate;
        }
        if constexpr (std::is_copy_assignable_v<T>) {
            member = *static_cast<const T*>(value);
        } else {
            throw InvalidOperation("Field '" + _key + "' cannot be assigned");
        }
        _found = true;
        return *this;
    }
    template <class T>
    FieldAssigner& Required(std::string_view key, T& member, const FieldRule& rule = {}) {
        return Field(key, member, rule);
    }

    bool Found() const { return _found; }
    const std::string& Key() const { return _key; }

private:
    std::string _key;
    const void* _value;
    const std::type_info* _type;
    const void* _alternate = nullptr;
    const std::type_info* _alternateType = nullptr;
    bool _found = false;
};

namespace Detail {
template <class T>
struct IsMutableSharedPtr : std::false_type {};
template <class U>
struct IsMutableSharedPtr<std::shared_ptr<U>> : std::bool_constant<!std::is_const_v<U>> {};
} // namespace Detail

template <class Target, class Value>
void SetField(Target& target, std::string_view key, const Value& value) {
    static_assert(Detail::HasFields<Target, FieldAssigner>, "the type has no field list (Fields)");
    if constexpr (std::is_convertible_v<const Value&, std::string_view> && !std::is_same_v<Value, std::string>) {
        SetField(target, key, std::string(value));
    } else if constexpr (Detail::IsMutableSharedPtr<Value>::value) {
        const std::shared_ptr<const typename Value::element_type> readOnly = value;
        FieldAssigner assigner(key, value, readOnly);
        target.Fields(assigner);
        if (!assigner.Found()) {
            throw InvalidOperation(ShortTypeName<Target>() + " has no field '" + std::string(key) + "'");
        }
    } else {
        FieldAssigner assigner(key, value);
        target.Fields(assigner);
        if (!assigner.Found()) {
            throw InvalidOperation(ShortTypeName<Target>() + " has no field '" + std::string(key) + "'");
        }
    }
}

} // namespace Brackwell::Platform
