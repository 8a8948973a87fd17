// The carry assistants' view of the level: the senders the level service
// has in play (with the loose queue among each sender's children, or the
// AssistantSenderPlaces naming it), product
// recycling, and the scene objects of each unlocker that opens.
#pragma once

#include <memory>
#include <vector>

#include "level/level/ILevelService.hpp"
#include "level/stations/IProductRecycleService.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "world/assistants/IAssistantLevel.hpp"

namespace Brackwell::Dockmere::Level {

class LevelAssistantLevel : public Gameplay::Assistants::IAssistantLevel {
public:
    DOCKMERE_INJECT(LevelAssistantLevel, std::shared_ptr<ILevelService>, std::shared_ptr<IProductRecycleService>)
    LevelAssistantLevel(std::shared_ptr<ILevelService> levelService, std::shared_ptr<IProductRecycleService> recycling);

    std::vector<Gameplay::Assistants::AssistantSupply> GetSuppliesOf(const Gameplay::Assistants::ProductIdPtr& productId) const override;
    void RecycleIfPossible(const Gameplay::Assistants::ProductIdPtr& productId, int amount) override;
    Platform::Observable<std::vector<Platform::Handle<Platform::GameObject>>> OnUnlockTargetsAsObservable() const override;

private:
    std::shared_ptr<ILevelService> _levelService;
    std::shared_ptr<IProductRecycleService> _recycling;
};

} // namespace Brackwell::Dockmere::Level
