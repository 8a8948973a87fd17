// Whether the viewer clicked the video, when that is known.
#pragma once

#include <optional>
#include <string>

namespace Brackwell::Utils::Ads {

class IClickedStateAccess {
public:
    virtual ~IClickedStateAccess() = default;
    virtual std::optional<bool> IsClicked() const = 0;
};

} // namespace Brackwell::Utils::Ads
