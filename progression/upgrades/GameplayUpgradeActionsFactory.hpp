// Makes the presentation that follows a bought player upgrade, through the
// container, one per purchase.
#pragma once

#include <memory>

#include "platform/di/Container.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "progression/upgrades/IUpgradeAction.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"

namespace Brackwell::Dockmere::Progression {

class GameplayUpgradeActionsFactory {
public:
    DOCKMERE_INJECT(GameplayUpgradeActionsFactory, std::shared_ptr<Platform::Container>)
    explicit GameplayUpgradeActionsFactory(std::shared_ptr<Platform::Container> container);

    // ArgumentOutOfRange ("upgradeKind", the kind, "Not supported") for a
    // kind without a presentation; ObjectDisposed once the scope is gone.
    std::shared_ptr<IUpgradeAction> Create(Configs::GameplayUpgradeKind upgradeKind) const;

private:
    std::weak_ptr<Platform::Container> _container;
};

} // namespace Brackwell::Dockmere::Progression
