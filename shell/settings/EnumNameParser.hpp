// The enumerator of a named enum (one with an EnumName function) from its
// name, for files that store enumerators by name.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/text/FormatArg.hpp"

namespace Brackwell::Dockmere::Configs {

class EnumNameParser {
public:
    // Looks through the values 0..255, which covers every kind the game names.
    template <class E>
        requires Platform::NamedEnum<E>
    static std::optional<E> TryParse(std::string_view name) {
        if (name.empty()) return std::nullopt;
        using Underlying = std::underlying_type_t<E>;
        for (int i = 0; i < 256; ++i) {
            const E candidate = static_cast<E>(static_cast<Underlying>(i));
            if (EnumName(candidate) == name) return candidate;
        }
        return std::nullopt;
    }
};

} // namespace Brackwell::Dockmere::Configs
