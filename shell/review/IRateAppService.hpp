// Asking the app store for its in-app review dialog. RateWillStart is raised
// (with the raising service) each time a review flow is about to be asked for.
#pragma once

#include "platform/core/CancellationToken.hpp"
#include "platform/rx/Event.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Dockmere::RateApp {

class IRateAppService {
public:
    virtual ~IRateAppService() = default;
    virtual Platform::Event<IRateAppService&>& RateWillStart() = 0;
    // Store errors are logged, never thrown; a cancelled token ends the task as cancelled.
    virtual Platform::Task<> RateAsync(Platform::CancellationToken ct) = 0;
};

} // namespace Brackwell::Dockmere::RateApp
