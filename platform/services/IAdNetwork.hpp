// The ad network behind rewarded videos: whether a video is ready, and a show
// for a placement whose progress goes to the listener. The network keeps the
// listener until the show has ended.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/IAdNetworkListener.hpp"

namespace Brackwell::Platform {

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    virtual bool IsReady() const = 0;
    // Throws ArgumentNull for a null listener.
    virtual void Show(std::string placement, std::shared_ptr<IAdNetworkListener> listener) = 0;
    // Shows started and not yet ended.
    virtual int ShowingCount() const = 0;
    virtual std::string_view NetworkName() const = 0;
};

} // namespace Brackwell::Platform
