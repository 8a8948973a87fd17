// The app's pause state: AppPause(true) when the app goes to the background,
// AppPause(false) when it returns.
// Handlers run in add order; one added twice runs twice; removing (by token
// or by disposing the subscription) removes one occurrence.
#pragma once

#include "platform/rx/Event.hpp"

namespace Brackwell::Utils::App {

class IAppPauseStateProvider {
public:
    virtual ~IAppPauseStateProvider() = default;
    virtual Platform::Event<bool>& AppPause() = 0;
};

} // namespace Brackwell::Utils::App
