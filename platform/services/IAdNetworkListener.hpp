// What an ad network tells about one show, in this order: revealed (or reveal
// failed), possibly clicked, dismissed with the viewer's result, and last show
// ended. A failed reveal is followed by show ended only.
#pragma once

#include <optional>
#include <string>

#include "platform/services/AdDismissResult.hpp"

namespace Brackwell::Platform {

class IAdNetworkListener {
public:
    virtual ~IAdNetworkListener() = default;
    virtual void OnRevealed() = 0;
    virtual void OnRevealFailed(const std::string& message, std::optional<int> errorCode) = 0;
    virtual void OnClicked() = 0;
    virtual void OnDismissed(AdDismissResult result) = 0;
    virtual void OnShowEnded() = 0;
};

} // namespace Brackwell::Platform
