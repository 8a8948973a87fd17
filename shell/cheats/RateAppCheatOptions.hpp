// The "Rate App" options of the debug panel: one button that asks for the
// store's review. The button only emits; the cheat waits for it.
#pragma once

#include <memory>

#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/services/DebugOptionsContainer.hpp"

namespace Brackwell::Dockmere::Cheats {

class RateAppCheatOptions {
public:
    static constexpr const char* CategoryName = "Rate App";
    static constexpr const char* RequestRateAppName = "RequestRateApp";

    // Made shared: the panel's callback holds it weakly.
    static std::shared_ptr<RateAppCheatOptions> Create();

    void RequestRateApp() { _rateRequests.OnNext(); }
    Platform::Observable<Platform::Unit> RateRequests() const { return _rateRequests; }

    const std::shared_ptr<const Platform::DebugOptionsContainer>& Container() const { return _container; }

private:
    RateAppCheatOptions() = default;

    Platform::Subject<Platform::Unit> _rateRequests;
    std::shared_ptr<const Platform::DebugOptionsContainer> _container;
};

} // namespace Brackwell::Dockmere::Cheats
