// The initialisation as a stream of one value: at once when the SDK is
// already initialised, else at the first Initialized event; then it completes.
#pragma once

#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "shell/ads/AdNetworkInitializeService.hpp"

namespace Brackwell::Dockmere::Ads {

struct AdNetworkInitializeServiceExtension {
    static Platform::Observable<Platform::Unit> OnInitializedAsObservable(AdNetworkInitializeService& service);
};

} // namespace Brackwell::Dockmere::Ads
