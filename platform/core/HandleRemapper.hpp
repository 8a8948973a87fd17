// The field visitor Instantiate walks over each copied component: every
// handle in the field list (in lists, optionals and nested records too) that
// points into the cloned subtree is pointed at the copy; any other is kept.
// Shared records (std::shared_ptr fields: id and data assets, "$type"
// records) are read-only data the copy shares, so they are not walked.
#pragma once

#include <string_view>
#include <type_traits>

#include "platform/core/CloneContext.hpp"
#include "platform/core/FieldRule.hpp"
#include "platform/core/FieldTraits.hpp"

namespace Brackwell::Platform {

class HandleRemapper {
public:
    explicit HandleRemapper(const CloneContext& context) : _context(&context) {}

    template <class T>
    HandleRemapper& Field(std::string_view, T& member, const FieldRule& = {}) {
        Remap(member);
        return *this;
    }
    template <class T>
    HandleRemapper& Required(std::string_view key, T& member, const FieldRule& rule = {}) {
        return Field(key, member, rule);
    }

private:
    template <class T>
    void Remap(T& value) {
        if constexpr (Detail::IsHandle<T>::value) {
            _context->RemapInPlace(value);
        } else if constexpr (Detail::IsStdVector<T>::value) {
            if constexpr (!std::is_same_v<typename T::value_type, bool>) {
                for (auto& element : value) Remap(element);
            }
        } else if constexpr (Detail::IsStdOptional<T>::value) {
            if (value) Remap(*value);
        } else if constexpr (Detail::HasFields<T, HandleRemapper>) {
            value.Fields(*this);
        }
    }

    const CloneContext* _context;
};

} // namespace Brackwell::Platform
