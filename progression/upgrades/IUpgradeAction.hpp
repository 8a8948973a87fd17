// The presentation played after a player upgrade is bought.
#pragma once

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Dockmere::Progression {

class IUpgradeAction {
public:
    virtual ~IUpgradeAction() = default;
    virtual Platform::Task<> RunAsync(Platform::CancellationToken ct) = 0;
};

} // namespace Brackwell::Dockmere::Progression
