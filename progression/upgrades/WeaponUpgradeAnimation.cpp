/*
 * Plays a spot's upgrade as a coroutine that reaches the view and the animation through handles.
 * Each handle is checked at the moment of use, so an object that is gone by then is skipped.
 */
#include "progression/upgrades/WeaponUpgradeAnimation.hpp"

#include "platform/core/FieldRule.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Waits.hpp"
#include "progression/upgrades/UpgradeView.hpp"

namespace Brackwell::Brinewisp::Upgrades {

DOCKMERE_REGISTER(Component, WeaponUpgradeAnimation, "WeaponUpgradeAnimation");

Platform::Task<> WeaponUpgradeAnimation::ShowAsync() {
    return Play(Platform::Handle<WeaponUpgradeAnimation>(this), _upgradeView, _upgradeDuration);
}

// Static and passed its arguments by value, so the suspended coroutine works on its own copies and
// never through this.
Platform::Task<> WeaponUpgradeAnimation::Play(Platform::Handle<WeaponUpgradeAnimation> self,
                                              Platform::Handle<UpgradeView> view, float duration) {
    if (auto* v = view.Get()) v->Hide();
    if (auto* s = self.Get()) s->ShowUpgradeTextToast();
    co_await Platform::Delay(duration);
    // Looked up again, because the pointer fetched before the wait may no longer be valid.
    if (auto* v = view.Get()) v->Show();
}

template <class V>
void WeaponUpgradeAnimation::Fields(V& v) {
    UpgradeAnimationBase::Fields(v);
    v.Field("UpgradeView", _upgradeView).Field("UpgradeDuration", _upgradeDuration, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(WeaponUpgradeAnimation);

} // namespace Brackwell::Brinewisp::Upgrades
