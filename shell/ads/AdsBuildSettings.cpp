/*
 * Passes on the generated constants, so callers include this header and not the one with the
 * values.
 */
#include "shell/ads/AdsBuildSettings.hpp"

#include "shell/ads/AdsBuildSettingsValues.hpp"

namespace Brackwell::Dockmere::Ads {

std::string_view AdsBuildSettings::SdkKey() { return Generated::AdSdkKey; }
std::string_view AdsBuildSettings::RewardedVideoAdUnitId() { return Generated::RewardedVideoAdUnitId; }

} // namespace Brackwell::Dockmere::Ads
