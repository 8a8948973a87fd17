// The analytics parameters of a rewarded-video record, from the access
// interfaces it offers, in this order: "placement" (always, even empty),
// "ad_network", "is_clicked", "message", "error_code", "attempt" (each only
// when present).
#pragma once

#include <string>
#include <type_traits>

#include "foundation/ads/IAttemptAccess.hpp"
#include "foundation/ads/IClickedStateAccess.hpp"
#include "foundation/ads/IErrorCodeAccess.hpp"
#include "foundation/ads/IMessageAccess.hpp"
#include "foundation/ads/INetworkNameAccess.hpp"
#include "foundation/ads/IPlacementAccess.hpp"
#include "foundation/analytics/AnalyticsMessage.hpp"
#include "foundation/analytics/CommonAnalytics.hpp"

namespace Brackwell::Utils::Ads {

// Stateless: the record's base classes decide at compile time which parameters are considered, and
// its values decide at run time which of those are added.
class AdsMessages {
public:
    // A section is compiled only if TRecord derives from its interface, so a record needs no stubs
    // for what it lacks. A RewardedVideoLoadFailedEventArgs can give message, error code and
    // attempt but no placement; a RewardedVideoDismissedEventArgs can give placement, network and
    // click state.
    template <class TRecord>
    static Analytics::AnalyticsMessage CreateMessage(const TRecord& record) {
        using Keys = Analytics::CommonAnalytics::Messages;
        Analytics::AnalyticsMessage message;
        if constexpr (std::is_base_of_v<IPlacementAccess, TRecord>) {
            message.Add(std::string(Keys::Placement), record.Placement());
        }
        if constexpr (std::is_base_of_v<INetworkNameAccess, TRecord>) {
            std::string networkName;
            if (record.TryGetNetworkName(networkName)) message.Add(std::string(Keys::AdNetwork), networkName);
        }
        if constexpr (std::is_base_of_v<IClickedStateAccess, TRecord>) {
            // This tests whether the state is known, not its value, so a known false is still
            // added.
            if (const auto clicked = record.IsClicked()) message.Add(std::string(Keys::IsClicked), *clicked);
        }
        if constexpr (std::is_base_of_v<IMessageAccess, TRecord>) {
            std::string text;
            if (record.TryGetMessage(text)) message.Add(std::string(Keys::Message), text);
        }
        if constexpr (std::is_base_of_v<IErrorCodeAccess, TRecord>) {
            int errorCode = 0;
            // Presence comes from the return value, so an error code of 0 is reported like any
            // other.
            if (record.TryGetErrorCode(errorCode)) message.Add(std::string(Keys::ErrorCode), errorCode);
        }
        if constexpr (std::is_base_of_v<IAttemptAccess, TRecord>) {
            int attempt = 0;
            if (record.TryGetAttempt(attempt)) message.Add(std::string(Keys::Attempt), attempt);
        }
        return message;
    }
};

} // namespace Brackwell::Utils::Ads
