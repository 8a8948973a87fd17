// Standing still in a world upgrade spot pays the next level's price in
// money, flying from the player into the spot; when it is paid the level
// rises by one, the paid amount starts again at 0, the spot's animation
// plays and "Upgrade" is reported ("Name": the spot's id, "Amount": the
// price, "Level": the new level). One level per visit: the next needs the
// player to leave and come back. Leaving or walking keeps what was paid.
// Content: "View" (ref, the spot's UpgradeView), and the interactable's
// "AllowedAgents" / "IsAgentMoveAllowed".
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "progression/upgrades/ConsumablesSpender.hpp"
#include "progression/upgrades/UpgradeBlackboard.hpp"
#include "world/interaction/InteractableBase.hpp"

namespace Brackwell::Brinewisp::Upgrades {

class UpgradeView;

class UpgradeInteractable
    : public Platform::ComponentBase<UpgradeInteractable, Gameplay::Interactables::InteractableBase<UpgradeBlackboard>> {
public:
    static constexpr const char* UpgradeEvent = "Upgrade";
    static constexpr float ConsumeDuration = 1.0f;
    static constexpr float FlightDuration = 1.0f;

    UpgradeInteractable() = default;
    // A copy has the same settings and no payment of its own.
    UpgradeInteractable(const UpgradeInteractable& other);

    // Only while a level is left to buy in this visit.
    bool CanInteract(const Gameplay::Interactables::IInteractAgent& agent) const override;
    bool HasInteracted() const { return _interacted; }

    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

protected:
    void OnEnterInteract(Gameplay::Interactables::IInteractAgent& agent) override;
    Platform::Task<> OnInteractAsync(Gameplay::Interactables::IInteractAgent& agent,
                                     Platform::CancellationToken ct) override;
    void OnCancelInteract(Gameplay::Interactables::IInteractAgent& agent) override;
    void OnExitInteract(Gameplay::Interactables::IInteractAgent& agent) override;

private:
    static Platform::Task<> RunInteraction(Platform::Handle<UpgradeInteractable> self,
                                           Platform::Handle<Platform::GameObject> anchor, Platform::CancellationToken ct);
    bool HasNextLevel() const;
    void StopPaying();
    void Report(int newLevel) const;

    Platform::Handle<UpgradeView> _view;
    bool _interacted = false;
    std::shared_ptr<const IUpgradeLevelConfig> _levelConfig;
    std::unique_ptr<Utils::Consumables::ConsumablesSpender> _consumableSpender;
};

} // namespace Brackwell::Brinewisp::Upgrades
