// The app's focus: AppFocus(true) when it gains the focus, false when it loses it.
// Handlers run in add order; one added twice runs twice; removing (by token
// or by disposing the subscription) removes one occurrence.
#pragma once

#include "platform/rx/Event.hpp"

namespace Brackwell::Utils::App {

class IAppFocusStateProvider {
public:
    virtual ~IAppFocusStateProvider() = default;
    virtual Platform::Event<bool>& AppFocus() = 0;
};

} // namespace Brackwell::Utils::App
