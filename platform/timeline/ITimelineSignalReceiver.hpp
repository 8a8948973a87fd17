// Implemented by components that handle timeline signals: the player on the
// same object asks each of them, in add order, to register its handlers by
// signal name ("Timeline_Internal_OnCompleted", "Timeline_Internal_OnPointReach").
#pragma once

#include <functional>
#include <string>

namespace Brackwell::Platform {

class ITimelineSignalReceiver {
public:
    using Register = std::function<void(std::string name, std::function<void()> handler)>;
    virtual ~ITimelineSignalReceiver() = default;
    virtual void RegisterTimelineSignals(const Register& on) = 0;
};

} // namespace Brackwell::Platform
