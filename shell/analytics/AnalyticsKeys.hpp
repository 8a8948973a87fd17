// The game's own analytics event names, next to the library's common ones.
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::Analytics {

// Event names as compile-time views of string literals, so they can be passed on and kept without
// copying. The text is what identifies an event in the reports: renaming a constant changes only
// code, while changing its text splits the event's data into an old and a new name.
struct AnalyticsKeys {
    // The only text here that differs from its constant's name, so the texts cannot be derived
    // from the identifiers.
    static constexpr std::string_view AppStart = "app_start";
    static constexpr std::string_view RateAppWillStart = "RateAppWillStart";
    static constexpr std::string_view Unlock = "Unlock";
    static constexpr std::string_view DepartureReady = "DepartureReady";
    static constexpr std::string_view DepartureComplete = "DepartureComplete";
    // The name does not tell the upgrade kind; AnalyticsParameters::GetUpgradeName builds a text
    // that does. It is also the beginning of "DepartureAreaUpgradesScreenShow", so matching by
    // prefix would mix purchases with screen events.
    static constexpr std::string_view DepartureAreaUpgrade = "DepartureAreaUpgrade";
    static constexpr std::string_view GameplayUpgrade = "GameplayUpgrade";
    static constexpr std::string_view Upgrade = "Upgrade";
    static constexpr std::string_view Drop = "Drop";
    static constexpr std::string_view OfflineProfitPopupShow = "OfflineProfitPopupShow";
    static constexpr std::string_view OfflineProfitPopupHide = "OfflineProfitPopupHide";
    static constexpr std::string_view OfflineProfitPopupButtonClick = "OfflineProfitPopupButtonClick";
    // Income has a name apart from the popup's show, hide and click, so the steps can be counted
    // separately.
    static constexpr std::string_view OfflineProfitIncome = "OfflineProfitIncome";
    static constexpr std::string_view FreeRewardActivated = "FreeRewardActivated";
    static constexpr std::string_view FreeRewardIncome = "FreeRewardIncome";
    static constexpr std::string_view FreeRewardDeactivated = "FreeRewardDeactivated";
    static constexpr std::string_view DepartureBonusShow = "DepartureBonusShow";
    static constexpr std::string_view DepartureBonusSkipped = "DepartureBonusSkipped";
    static constexpr std::string_view DepartureBonusIncome = "DepartureBonusIncome";
    static constexpr std::string_view DepartureBonusClick = "DepartureBonusClick";
    static constexpr std::string_view SettingsButtonClick = "SettingsButtonClick";
    static constexpr std::string_view SettingsPopupShow = "SettingsPopupShow";
    static constexpr std::string_view SettingsPopupHide = "SettingsPopupHide";
    // One name serves both directions of the switch, so the name alone does not tell whether
    // sounds went on or off.
    static constexpr std::string_view SettingsPopupSoundsSwitch = "SettingsPopupSoundsSwitch";
    static constexpr std::string_view SettingsPopupVibroSwitch = "SettingsPopupVibroSwitch";
    static constexpr std::string_view DepartureAreaUpgradesScreenShow = "DepartureAreaUpgradesScreenShow";
    static constexpr std::string_view DepartureAreaUpgradesScreenHide = "DepartureAreaUpgradesScreenHide";
    // A separate name from the main upgrades screen, and not matched by the prefix
    // "DepartureAreaUpgrades".
    static constexpr std::string_view DepartureAreaSecondaryUpgradesScreenShow = "DepartureAreaSecondaryUpgradesScreenShow";
    static constexpr std::string_view DepartureAreaSecondaryUpgradesScreenHide = "DepartureAreaSecondaryUpgradesScreenHide";
    static constexpr std::string_view GameplayUpgradesScreenShow = "GameplayUpgradesScreenShow";
    static constexpr std::string_view GameplayUpgradesScreenHide = "GameplayUpgradesScreenHide";
};

} // namespace Brackwell::Dockmere::Analytics
