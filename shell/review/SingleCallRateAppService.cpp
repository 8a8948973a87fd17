/*
 * Wraps another review service and forwards to it only while a stored flag is unset.
 */
#include "shell/review/SingleCallRateAppService.hpp"

namespace Brackwell::Dockmere::RateApp {

SingleCallRateAppService::SingleCallRateAppService(std::shared_ptr<IRateAppService> inner,
                                                   std::shared_ptr<Utils::Prefs::IPrefsService> prefs)
    : _inner(std::move(inner)), _prefs(std::move(prefs)) {}

Platform::Task<> SingleCallRateAppService::RateAsync(Platform::CancellationToken ct) {
    // Comes before the flag is touched, so a call that arrives already cancelled does not use up
    // the single review.
    ct.ThrowIfCancellationRequested();
    if (_prefs->GetBool(IsRateAppCalledKey, false)) co_return;
    _prefs->SetBool(IsRateAppCalledKey, true);
    co_await _inner->RateAsync(ct);
}

} // namespace Brackwell::Dockmere::RateApp
