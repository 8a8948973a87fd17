// AppQuit() once, when the app quits.
// Handlers run in add order; one added twice runs twice; removing (by token
// or by disposing the subscription) removes one occurrence.
#pragma once

#include "platform/rx/Event.hpp"

namespace Brackwell::Utils::App {

class IAppQuitProvider {
public:
    virtual ~IAppQuitProvider() = default;
    virtual Platform::Event<>& AppQuit() = 0;
};

} // namespace Brackwell::Utils::App
