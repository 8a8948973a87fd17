// Lets a review reach the store at most once per install: the first call sets
// the preference "IsRateAppCalled" before asking the inner service, so a review
// that fails or is cancelled still counts as done. Its RateWillStart is the
// inner service's event, so handlers hear every review the inner one starts.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/prefs/IPrefsService.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/review/IRateAppService.hpp"

namespace Brackwell::Dockmere::RateApp {

class SingleCallRateAppService : public IRateAppService {
public:
    static constexpr std::string_view IsRateAppCalledKey = "IsRateAppCalled";

    DOCKMERE_INJECT(SingleCallRateAppService, std::shared_ptr<IRateAppService>, std::shared_ptr<Utils::Prefs::IPrefsService>)
    SingleCallRateAppService(std::shared_ptr<IRateAppService> inner, std::shared_ptr<Utils::Prefs::IPrefsService> prefs);

    Platform::Event<IRateAppService&>& RateWillStart() override { return _inner->RateWillStart(); }
    Platform::Task<> RateAsync(Platform::CancellationToken ct) override;

private:
    std::shared_ptr<IRateAppService> _inner;
    std::shared_ptr<Utils::Prefs::IPrefsService> _prefs;
};

} // namespace Brackwell::Dockmere::RateApp
