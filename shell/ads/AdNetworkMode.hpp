// Which ad network the app runs with, a start-up option: "demo" shows
// stand-in videos that end by themselves, "none" has no videos at all.
#pragma once

#include <string_view>

#include "platform/services/StandInAdNetwork.hpp"

namespace Brackwell::Dockmere::Ads {

struct AdNetworkMode {
    static constexpr std::string_view Default = "demo";

    // "demo" or "none" (exact, lower case); anything else: ArgumentOutOfRange.
    static Platform::StandInAdNetwork::Mode Parse(std::string_view text);
};

} // namespace Brackwell::Dockmere::Ads
