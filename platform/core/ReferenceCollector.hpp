// A field visitor that lists every object reference (Handle field) of a
// component with its field path ("Parts[1].Target") and the object or
// component it points at, null ones included; tests compare a copy's list
// with its template's.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/FieldRule.hpp"
#include "platform/core/FieldTraits.hpp"

namespace Brackwell::Platform {

class ReferenceCollector {
public:
    struct Reference {
        std::string Path;
        // Null when the handle is empty or its target is gone.
        const Tracked* Target = nullptr;
    };

    template <class T>
    ReferenceCollector& Field(std::string_view key, T& member, const FieldRule& = {}) {
        Collect(_prefix + std::string(key), member);
        return *this;
    }
    template <class T>
    ReferenceCollector& Required(std::string_view key, T& member, const FieldRule& rule = {}) {
        return Field(key, member, rule);
    }

    const std::vector<Reference>& References() const { return _references; }

private:
    template <class T>
    void Collect(const std::string& path, T& value) {
        if constexpr (Detail::IsHandle<T>::value) {
            _references.push_back({path, value.IsAlive() ? value.Identity() : nullptr});
        } else if constexpr (Detail::IsStdVector<T>::value) {
            if constexpr (!std::is_same_v<typename T::value_type, bool>) {
                for (std::size_t i = 0; i < value.size(); ++i) Collect(path + "[" + std::to_string(i) + "]", value[i]);
            }
        } else if constexpr (Detail::IsStdOptional<T>::value) {
            if (value) Collect(path, *value);
        } else if constexpr (Detail::HasFields<T, ReferenceCollector>) {
            std::string saved = std::move(_prefix);
            _prefix = path + ".";
            value.Fields(*this);
            _prefix = std::move(saved);
        }
    }

    std::string _prefix;
    std::vector<Reference> _references;
};

} // namespace Brackwell::Platform
