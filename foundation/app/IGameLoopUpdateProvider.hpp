// Updated() once per frame, from the per-frame update.
// Handlers run in add order; one added twice runs twice; removing (by token
// or by disposing the subscription) removes one occurrence.
#pragma once

#include "platform/rx/Event.hpp"

namespace Brackwell::Utils::App {

class IGameLoopUpdateProvider {
public:
    virtual ~IGameLoopUpdateProvider() = default;
    virtual Platform::Event<>& Updated() = 0;
};

} // namespace Brackwell::Utils::App
