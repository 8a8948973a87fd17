/*
 * Chooses between an immediate value and the Initialized event by the service's flag, read when
 * the function is called, not when the stream is subscribed to.
 */
#include "shell/ads/AdNetworkInitializeServiceExtension.hpp"

#include "platform/rx/Observables.hpp"

namespace Brackwell::Dockmere::Ads {

Platform::Observable<Platform::Unit> AdNetworkInitializeServiceExtension::OnInitializedAsObservable(
    AdNetworkInitializeService& service) {
    if (service.IsInitialized()) return Platform::Return(Platform::Unit{});
    return Platform::FromEvent(service.Initialized()).First();
}

} // namespace Brackwell::Dockmere::Ads
