// The load attempt a rewarded-video failure belongs to: true and the number when present.
#pragma once

#include <optional>
#include <string>

namespace Brackwell::Utils::Ads {

class IAttemptAccess {
public:
    virtual ~IAttemptAccess() = default;
    virtual bool TryGetAttempt(int& attempt) const = 0;
};

} // namespace Brackwell::Utils::Ads
