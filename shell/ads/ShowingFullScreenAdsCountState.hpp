// How many full-screen videos are showing now. Each show holds one count
// through the handle Increment returns; the first disposal of that handle
// gives the count back, later ones do nothing.
#pragma once

#include <memory>

#include "platform/core/Disposable.hpp"

namespace Brackwell::Dockmere::Ads {

class ShowingFullScreenAdsCountState {
public:
    int Count() const { return *_count; }
    [[nodiscard]] Platform::Disposable Increment();

private:
    // Shared with the handles, so one disposed after this state is gone stays harmless.
    std::shared_ptr<int> _count = std::make_shared<int>(0);
};

} // namespace Brackwell::Dockmere::Ads
