// The review service that talks to the store's in-app review: it asks for a
// review flow, then launches it with the information the store returned,
// logging each step and each store error.
#pragma once

#include <memory>

#include "platform/services/ReviewManager.hpp"
#include "shell/review/IRateAppService.hpp"

namespace Brackwell::Dockmere::RateApp {

class AndroidRateAppService : public IRateAppService {
public:
    // Makes its own review manager.
    AndroidRateAppService();
    // Throws ArgumentNull for a null manager.
    explicit AndroidRateAppService(std::shared_ptr<Platform::ReviewManager> reviewManager);

    Platform::Event<IRateAppService&>& RateWillStart() override { return _rateWillStart; }
    Platform::Task<> RateAsync(Platform::CancellationToken ct) override;

private:
    std::shared_ptr<Platform::ReviewManager> _reviewManager;
    Platform::Event<IRateAppService&> _rateWillStart;
};

} // namespace Brackwell::Dockmere::RateApp
