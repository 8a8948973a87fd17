/*
 * Completes without waiting on anything; a token that is already cancelled stops it before the
 * event is raised or the line logged.
 */
#include "shell/review/StubRateAppService.hpp"

#include "foundation/extensions/TypeTaggedLoggingExtension.hpp"

namespace Brackwell::Dockmere::RateApp {

Platform::Task<> StubRateAppService::RateAsync(Platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    _rateWillStart.Raise(*this);
    Utils::Logging::SelfLog(*this, "Rate launched");
    co_return;
}

} // namespace Brackwell::Dockmere::RateApp
