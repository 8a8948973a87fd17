/*
 * Shows the upgrade's text above the component's position at the time of the call: at y 2 the
 * toast appears at y 7.
 */
#include "progression/upgrades/UpgradeAnimationBase.hpp"

#include "platform/core/Transform.hpp"

namespace Brackwell::Brinewisp::Upgrades {

void UpgradeAnimationBase::ShowUpgradeTextToast() {
    const auto& blackboard = Blackboard();
    if (!blackboard || !blackboard->ToastService) return;
    blackboard->ToastService->ShowTextToast(GetTransform().Position() + Platform::Vector3(0.0f, ToastHeight, 0.0f),
                                            _upgradeText);
}

} // namespace Brackwell::Brinewisp::Upgrades
