// The fishing boat's spot animation: the spot's view hides, the upgrade
// text toast shows, and after the upgrade duration of game time the view
// shows again with the next level.
// Content: "UpgradeView" (ref), "UpgradeDuration" (seconds, >= 0), "UpgradeText".
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "progression/upgrades/UpgradeAnimationBase.hpp"

namespace Brackwell::Brinewisp::Upgrades {

class UpgradeView;

class WeaponUpgradeAnimation : public Platform::ComponentBase<WeaponUpgradeAnimation, UpgradeAnimationBase> {
public:
    Platform::Task<> ShowAsync() override;

    template <class V>
    void Fields(V& v);

private:
    static Platform::Task<> Play(Platform::Handle<WeaponUpgradeAnimation> self, Platform::Handle<UpgradeView> view,
                                 float duration);

    Platform::Handle<UpgradeView> _upgradeView;
    float _upgradeDuration = 1.0f;
};

} // namespace Brackwell::Brinewisp::Upgrades
