/*
 * Answers the carriers' supply questions from cached lists of senders and standing places, which
 * each question first checks against the level service's registry. The lists hold handles, so
 * objects destroyed since the last sort are skipped. Queues are not cached but looked up per
 * question. Recycling and unlock events are passed on to their services.
 */
#include "level/assistants/LevelAssistantLevel.hpp"

#include <algorithm>

#include "level/assistants/AssistantSenderPlaces.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Exceptions.hpp"
#include "world/queues/LooseQueue.hpp"

namespace Brackwell::Dockmere::Level {

// Recycling may be null here; only RecycleIfPossible needs it, and it throws then.
LevelAssistantLevel::LevelAssistantLevel(std::shared_ptr<ILevelService> levelService,
                                         std::shared_ptr<IProductRecycleService> recycling)
    : _levelService(std::move(levelService)), _recycling(std::move(recycling)) {
    if (!_levelService) throw Platform::ArgumentNull("levelService");
}

void LevelAssistantLevel::RefreshRegistry() const {
    const auto& registered = _levelService->GetAllRegistered();
    // The four-iterator form also compares lengths, so an added or removed object counts as a
    // change, as does a new order.
    if (std::equal(registered.begin(), registered.end(), _seenRegistry.begin(), _seenRegistry.end())) return;
    _seenRegistry = registered;
    _senders.clear();
    _places.clear();
    for (ProductSender* sender : _levelService->Get<ProductSender>()) _senders.emplace_back(sender);
    for (AssistantSenderPlaces* places : _levelService->Get<AssistantSenderPlaces>()) _places.emplace_back(places);
}

::Brackwell::Utils::Queue::LooseQueue* LevelAssistantLevel::QueueOf(const ProductSender& sender) const {
    // A queue among the sender's own children wins over one named by standing places. Places
    // without a queue do not end the search; a later one for the same sender may still have it.
    if (auto* queue = sender.GetGameObject().GetComponentInChildren<::Brackwell::Utils::Queue::LooseQueue>(false)) return queue;
    for (const auto& placesHandle : _places) {
        const AssistantSenderPlaces* places = placesHandle.Get();
        if (!places || places->Sender() != &sender) continue;
        if (auto* queue = places->Queue()) return queue;
    }
    return nullptr;
}

std::vector<Gameplay::Assistants::AssistantSupply> LevelAssistantLevel::GetSuppliesOf(
    const Gameplay::Assistants::ProductIdPtr& productId) const {
    RefreshRegistry();
    std::vector<Gameplay::Assistants::AssistantSupply> supplies;
    for (const auto& senderHandle : _senders) {
        ProductSender* sender = senderHandle.Get();
        if (!sender) continue;
        const auto& id = sender->ProductIdOrNull();
        if (!Gameplay::Assistants::SameProduct(id, productId)) continue;
        // A sender without standing places cannot serve assistants.
        auto* queue = QueueOf(*sender);
        if (!queue) continue;
        // The amount is a snapshot taken at this call, and a sender with no products left is still
        // listed with 0.
        supplies.push_back({id, sender->ProductsAmountProp().Value(),
                            Platform::Handle<::Brackwell::Utils::Queue::LooseQueue>(*queue)});
    }
    return supplies;
}

// Applies the same tests as GetSuppliesOf but stops at the first match and builds no list. It
// ignores stock, so an empty sender still counts as a supply.
bool LevelAssistantLevel::HasSupplyOf(const Gameplay::Assistants::ProductIdPtr& productId) const {
    RefreshRegistry();
    for (const auto& senderHandle : _senders) {
        const ProductSender* sender = senderHandle.Get();
        if (sender && Gameplay::Assistants::SameProduct(sender->ProductIdOrNull(), productId) && QueueOf(*sender)) return true;
    }
    return false;
}

void LevelAssistantLevel::RecycleIfPossible(const Gameplay::Assistants::ProductIdPtr& productId, int amount) {
    if (!productId) throw Platform::ArgumentNull("productId");
    if (!_recycling) throw Platform::InvalidOperation("No product recycling is bound");
    _recycling->RecycleIfPossible(*productId, amount);
}

Platform::Observable<std::vector<Platform::Handle<Platform::GameObject>>> LevelAssistantLevel::OnUnlockTargetsAsObservable() const {
    // A null unlocker becomes an empty list, so subscribers still get an event and need no null
    // check. The lambda captures nothing from this object.
    return _levelService->OnUnlockAsObservable().Select([](Unlocker* const& unlocker) {
        return unlocker ? unlocker->GetTargetGameObjects() : std::vector<Platform::Handle<Platform::GameObject>>{};
    });
}

} // namespace Brackwell::Dockmere::Level
