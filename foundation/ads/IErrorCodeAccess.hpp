// The error code a rewarded-video failure carries: true and the code when present.
#pragma once

#include <optional>
#include <string>

namespace Brackwell::Utils::Ads {

class IErrorCodeAccess {
public:
    virtual ~IErrorCodeAccess() = default;
    virtual bool TryGetErrorCode(int& errorCode) const = 0;
};

} // namespace Brackwell::Utils::Ads
