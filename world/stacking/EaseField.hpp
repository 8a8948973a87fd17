// Reads an ease field by its name ("OutQuad", "Linear", ...), failing with the
// field's path for a name the tween library does not know.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene_io/FieldReader.hpp"
#include "platform/tween/Ease.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

inline void ReadEaseField(Platform::FieldReader& reader, std::string_view key, Platform::Ease& out) {
    if (!reader.Has(key)) {
        reader.Skip(key);
        return;
    }
    std::string name;
    reader.Field(key, name);
    auto ease = Platform::ParseEase(name);
    if (!ease) reader.Fail(reader.FieldPath(key), "'" + name + "' is not an ease");
    out = *ease;
}

} // namespace Brackwell::Dockmere::ItemsStacking
