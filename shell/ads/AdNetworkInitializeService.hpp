// The ad network SDK's initialisation: it holds the SDK key and says whether
// the SDK is initialised, with an event for when it becomes so. RunIfNeeded
// marks it running once. The key is handed to the SDK only, never logged.
#pragma once

#include <string>

#include "platform/di/InjectRecipe.hpp"
#include "platform/rx/Event.hpp"

namespace Brackwell::Dockmere::Ads {

class AdNetworkInitializeService {
public:
    DOCKMERE_INJECT(AdNetworkInitializeService, std::string)
    explicit AdNetworkInitializeService(std::string sdkKey, bool verboseLog = false)
        : _sdkKey(std::move(sdkKey)), _verboseLog(verboseLog) {}

    void RunIfNeeded() { _isRunning = true; }
    bool IsRunning() const { return _isRunning; }
    bool IsInitialized() const { return _isInitialized; }
    Platform::Event<>& Initialized() { return _initialized; }
    void Dispose() {}

private:
    std::string _sdkKey;
    bool _verboseLog;
    bool _isRunning = false;
    bool _isInitialized = false;
    Platform::Event<> _initialized;
};

} // namespace Brackwell::Dockmere::Ads
