// The game's analytics parameter names, and the "Name" text of an upgrade
// kind: the bare enumerator name, or "<tag>_<name>" for a tagged owner such
// as a departure area. A kind supplies its name through an EnumName(kind)
// found next to the enumeration.
#pragma once

#include <string>
#include <string_view>

namespace Brackwell::Dockmere::Analytics {

struct AnalyticsParameters {
    static constexpr std::string_view Name = "Name";
    static constexpr std::string_view Amount = "Amount";
    static constexpr std::string_view Level = "Level";
    static constexpr std::string_view Placement = "Placement";
    static constexpr std::string_view AbTestingId = "AbTestingId";
    static constexpr std::string_view AbTestingVariantId = "AbTestingVariantId";
    static constexpr std::string_view RemoteConfigVersion = "RemoteConfigVersion";

    template <class TKind>
    static std::string GetUpgradeName(TKind kind, std::string_view tag = {}) {
        std::string name(EnumName(kind));
        if (tag.empty()) return name;
        std::string tagged(tag);
        tagged += '_';
        tagged += name;
        return tagged;
    }
};

} // namespace Brackwell::Dockmere::Analytics
