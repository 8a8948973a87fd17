// The carry assistants' view of the level: the senders the level service
// has in play (with the loose queue among each sender's children, or the
// AssistantSenderPlaces naming it), product
// recycling, and the scene objects of each unlocker that opens. Carriers ask
// for supplies every tick while they pick an order, so the registry's senders
// and standing places are sorted out once per change of the registry rather
// than on every question.
#pragma once

#include <memory>
#include <vector>

#include "level/level/ILevelService.hpp"
#include "level/stations/IProductRecycleService.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "world/assistants/IAssistantLevel.hpp"

namespace Brackwell::Dockmere::Level {

class AssistantSenderPlaces;
class ProductSender;

class LevelAssistantLevel : public Gameplay::Assistants::IAssistantLevel {
public:
    DOCKMERE_INJECT(LevelAssistantLevel, std::shared_ptr<ILevelService>, std::shared_ptr<IProductRecycleService>)
    LevelAssistantLevel(std::shared_ptr<ILevelService> levelService, std::shared_ptr<IProductRecycleService> recycling);

    std::vector<Gameplay::Assistants::AssistantSupply> GetSuppliesOf(const Gameplay::Assistants::ProductIdPtr& productId) const override;
    bool HasSupplyOf(const Gameplay::Assistants::ProductIdPtr& productId) const override;
    void RecycleIfPossible(const Gameplay::Assistants::ProductIdPtr& productId, int amount) override;
    Platform::Observable<std::vector<Platform::Handle<Platform::GameObject>>> OnUnlockTargetsAsObservable() const override;

private:
    // Re-sorts the registry's senders and standing places when the registry
    // no longer holds the same objects in the same order as last time.
    void RefreshRegistry() const;
    // Where assistants stand to be served by the sender: the loose queue
    // among its children, or the one its standing places name; null for none.
    ::Brackwell::Utils::Queue::LooseQueue* QueueOf(const ProductSender& sender) const;

    std::shared_ptr<ILevelService> _levelService;
    std::shared_ptr<IProductRecycleService> _recycling;
    // What the registry held when the lists below were made, in its order:
    // a handle keeps its object's identity, so an equal list means the same
    // objects. Destroyed objects read null in both, as in the registry.
    mutable std::vector<Platform::Handle<ILevelObjectBehaviour>> _seenRegistry;
    mutable std::vector<Platform::Handle<ProductSender>> _senders;
    mutable std::vector<Platform::Handle<AssistantSenderPlaces>> _places;
};

} // namespace Brackwell::Dockmere::Level
