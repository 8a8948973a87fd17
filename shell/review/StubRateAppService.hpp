// A review service that asks no store: it announces the review, logs
// "Rate launched" and completes.
#pragma once

#include "shell/review/IRateAppService.hpp"

namespace Brackwell::Dockmere::RateApp {

class StubRateAppService : public IRateAppService {
public:
    Platform::Event<IRateAppService&>& RateWillStart() override { return _rateWillStart; }
    Platform::Task<> RateAsync(Platform::CancellationToken ct) override;

private:
    Platform::Event<IRateAppService&> _rateWillStart;
};

} // namespace Brackwell::Dockmere::RateApp
