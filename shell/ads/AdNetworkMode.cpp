/*
 * Turns the option's text into a network mode by exact comparison, so "Demo" or an empty text
 * throws and does not fall back to Default.
 */
#include "shell/ads/AdNetworkMode.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Ads {

Platform::StandInAdNetwork::Mode AdNetworkMode::Parse(std::string_view text) {
    if (text == "demo") return Platform::StandInAdNetwork::Mode::Demo;
    if (text == "none") return Platform::StandInAdNetwork::Mode::None;
    throw Platform::ArgumentOutOfRange("text", std::string(text), "Not supported: the ad network mode is \"demo\" or \"none\"");
}

} // namespace Brackwell::Dockmere::Ads
