// How a shown ad ended for the viewer: watched to the end or cut short.
#pragma once

#include <string_view>

namespace Brackwell::Platform {

enum class AdDismissResult { Canceled, Watched };

inline std::string_view EnumName(AdDismissResult result) {
    switch (result) {
    case AdDismissResult::Canceled: return "Canceled";
    case AdDismissResult::Watched: return "Watched";
    }
    return {};
}

} // namespace Brackwell::Platform
