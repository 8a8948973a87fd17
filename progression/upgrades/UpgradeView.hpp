// A world upgrade spot's look: while a next level exists it shows that
// level, the amount still to pay, the paid share as a fill (1 for a level
// that costs nothing) and a notification while the wallet holds enough;
// at the top level, or without levels, the spender view is hidden. It
// refreshes on every change of the level, the paid amount and the wallet.
// Content: "SpenderView" (ref, UpgradeConsumablesSpenderView),
// "UpgradeAnimation" (ref, what plays on a purchase; none plays nothing).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/upgrades/UpgradeAnimationBase.hpp"
#include "progression/upgrades/UpgradeBlackboard.hpp"
#include "progression/upgrades/UpgradeConsumablesSpenderView.hpp"
#include "world/objects/WorldObjectComponentBase.hpp"

namespace Brackwell::Brinewisp::Upgrades {

class UpgradeView
    : public Platform::ComponentBase<UpgradeView, Dockmere::Gameplay::World::WorldObjectComponentBase<UpgradeBlackboard>> {
public:
    UpgradeView() = default;
    // A copy has the same parts and no subscriptions.
    UpgradeView(const UpgradeView& other);

    void Show();
    void Hide();
    void SetInteracting(bool isInteracting);
    Platform::Task<> ShowUpgradeAsync();
    void Refresh();

    bool IsShown() const { return _shown; }

    template <class V>
    void Fields(V& v);

protected:
    void OnInit() override;
    void OnClear() override;

private:
    Platform::Handle<UpgradeConsumablesSpenderView> _upgradeConsumablesSpenderView;
    Platform::Handle<UpgradeAnimationBase> _upgradeAnimation;
    std::shared_ptr<Dockmere::Persistence::ProductPersistentComponent> _currency;
    std::vector<Platform::Disposable> _subscriptions;
    bool _hidden = false;
    bool _shown = false;
};

} // namespace Brackwell::Brinewisp::Upgrades
