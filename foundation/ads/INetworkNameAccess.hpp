// The ad network a rewarded-video record names: true and the name when it is not empty.
#pragma once

#include <optional>
#include <string>

namespace Brackwell::Utils::Ads {

class INetworkNameAccess {
public:
    virtual ~INetworkNameAccess() = default;
    virtual bool TryGetNetworkName(std::string& networkName) const = 0;
};

} // namespace Brackwell::Utils::Ads
