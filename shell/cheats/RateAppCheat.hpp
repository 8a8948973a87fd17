// The debug panel's review cheat: registers the "Rate App" options and asks
// the store's review service (not the once-per-install wrapper) each time the
// button is pressed. Presses while a review is running are dropped.
#pragma once

#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/services/DebugOptions.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/cheats/RateAppCheatOptions.hpp"
#include "shell/review/IRateAppService.hpp"

namespace Brackwell::Dockmere::Cheats {

class RateAppCheat {
public:
    DOCKMERE_INJECT(RateAppCheat, std::shared_ptr<RateApp::IRateAppService>, std::shared_ptr<Platform::DebugOptions>)
    RateAppCheat(std::shared_ptr<RateApp::IRateAppService> rateAppService,
                 std::shared_ptr<Platform::DebugOptions> panel);
    ~RateAppCheat() { Dispose(); }
    RateAppCheat(const RateAppCheat&) = delete;
    RateAppCheat& operator=(const RateAppCheat&) = delete;

    // Registers the options, then loops until disposed: wait for a press,
    // await the review. Ends cancelled on Dispose; an error of the review
    // service ends the loop with that error.
    Platform::Task<> RunAsync();
    // Removes the options from the panel and cancels the loop.
    void Dispose();

    RateAppCheatOptions& Options() { return *_options; }

private:
    static Platform::Task<> Loop(std::shared_ptr<RateApp::IRateAppService> service,
                                 std::shared_ptr<RateAppCheatOptions> options, Platform::CancellationToken ct);

    std::shared_ptr<RateApp::IRateAppService> _rateAppService;
    std::shared_ptr<Platform::DebugOptions> _panel;
    std::shared_ptr<RateAppCheatOptions> _options = RateAppCheatOptions::Create();
    Platform::CancellationTokenSource _lifetime;
    bool _registered = false;
    bool _disposed = false;
};

} // namespace Brackwell::Dockmere::Cheats
