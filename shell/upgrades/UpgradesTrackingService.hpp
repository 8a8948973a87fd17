// Reports each bought upgrade level to analytics under one event key
// ("GameplayUpgrade" for the player, "DepartureAreaUpgrade" for an area):
// "Name" (the kind, prefixed by the tag when there is one), "Amount" (the
// price paid, -1 for a level bought with a rewarded video) and "Level".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/analytics/AnalyticsMessage.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/text/FormatArg.hpp"

namespace Brackwell::Dockmere::Upgrades {

template <class TKind>
    requires Platform::NamedEnum<TKind>
class UpgradesTrackingService {
public:
    static constexpr int RewardedVideoAmount = -1;

    UpgradesTrackingService(std::shared_ptr<Utils::Analytics::IAnalyticsService> analyticsService, std::string eventKey,
                            std::optional<std::string> tag = std::nullopt)
        : _analyticsService(std::move(analyticsService)), _eventKey(std::move(eventKey)), _tag(std::move(tag)) {
        if (!_analyticsService) throw Platform::ArgumentNull("analyticsService");
    }

    void TrackWithProductAmountSpent(TKind upgradeKind, int newLevel, int upgradePrice) {
        Track(upgradeKind, newLevel, upgradePrice);
    }
    void TrackWithRewardedVideo(TKind upgradeKind, int newLevel) { Track(upgradeKind, newLevel, RewardedVideoAmount); }

    const std::string& EventKey() const { return _eventKey; }

private:
    std::string NameOf(TKind upgradeKind) const {
        std::string name(EnumName(upgradeKind));
        if (!_tag || _tag->empty()) return name;
        return *_tag + "_" + name;
    }

    void Track(TKind upgradeKind, int newLevel, int amount) {
        Utils::Analytics::AnalyticsMessage message;
        message.Add("Name", NameOf(upgradeKind));
        message.Add("Amount", static_cast<std::int32_t>(amount));
        message.Add("Level", static_cast<std::int32_t>(newLevel));
        _analyticsService->ReportEvent(_eventKey, &message);
    }

    std::shared_ptr<Utils::Analytics::IAnalyticsService> _analyticsService;
    std::string _eventKey;
    std::optional<std::string> _tag;
};

} // namespace Brackwell::Dockmere::Upgrades
