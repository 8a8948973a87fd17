// The placement a rewarded-video record names.
#pragma once

#include <optional>
#include <string>

namespace Brackwell::Utils::Ads {

class IPlacementAccess {
public:
    virtual ~IPlacementAccess() = default;
    virtual const std::string& Placement() const = 0;
};

} // namespace Brackwell::Utils::Ads
