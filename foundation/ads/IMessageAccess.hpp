// The message a rewarded-video failure carries: true and the text when it is not empty.
#pragma once

#include <optional>
#include <string>

namespace Brackwell::Utils::Ads {

class IMessageAccess {
public:
    virtual ~IMessageAccess() = default;
    virtual bool TryGetMessage(std::string& message) const = 0;
};

} // namespace Brackwell::Utils::Ads
