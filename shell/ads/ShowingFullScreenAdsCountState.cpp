/*
 * Raises the count within the call and hands back the matching decrement.
 */
#include "shell/ads/ShowingFullScreenAdsCountState.hpp"

namespace Brackwell::Dockmere::Ads {

Platform::Disposable ShowingFullScreenAdsCountState::Increment() {
    ++*_count;
    return Platform::Disposable::Create([count = _count] { --*count; });
}

} // namespace Brackwell::Dockmere::Ads
