// One state view's presenter for one unlocker: shows the initial state at
// once and plays each later state change; the unlocker awaits one
// presenter's change before the next one's.
#pragma once

#include "level/unlockers/UnlockerState.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Dockmere::Level {

class IUnlockerStatePresenter {
public:
    virtual ~IUnlockerStatePresenter() = default;
    virtual void Init(UnlockerState state) = 0;
    // Throws OperationCanceled at once when ct is already cancelled.
    virtual Platform::Task<> ChangeStateAsync(UnlockerState state, Platform::CancellationToken ct) = 0;
};

} // namespace Brackwell::Dockmere::Level
