// The ad network's SDK key and rewarded-video ad unit id, as this build was
// configured. Both are credentials of the app with the network: pass them to
// the services that need them and never write them to a log.
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::Ads {

struct AdsBuildSettings {
    static std::string_view SdkKey();
    static std::string_view RewardedVideoAdUnitId();
};

} // namespace Brackwell::Dockmere::Ads
