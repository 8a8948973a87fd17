// Why the settings popup was closed; the name is reported to analytics.
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::Ui {

enum class SettingsPopupHidePlacement { HideButtonClick = 0 };

constexpr std::string_view EnumName(SettingsPopupHidePlacement placement) {
    switch (placement) {
    case SettingsPopupHidePlacement::HideButtonClick: return "HideButtonClick";
    }
    return {};
}

} // namespace Brackwell::Dockmere::Ui
