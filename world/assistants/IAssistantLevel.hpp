// The level as carry assistants see it: the senders in play that hold a
// product, product recycling, and the scene objects each opened unlocker
// reveals. The level implements it over its level service.
#pragma once

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "world/assistants/IAssistantWorkplace.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

// A sender in play: what it hands out, how many it holds now and where
// assistants stand to be served.
struct AssistantSupply {
    ProductIdPtr Product;
    int Amount = 0;
    Platform::Handle<::Brackwell::Utils::Queue::LooseQueue> Queue;
};

class IAssistantLevel {
public:
    virtual ~IAssistantLevel() = default;
    // The senders in play handing out the product, in registration order.
    virtual std::vector<AssistantSupply> GetSuppliesOf(const ProductIdPtr& productId) const = 0;
    // Whether some sender in play hands out the product: GetSuppliesOf is not empty.
    virtual bool HasSupplyOf(const ProductIdPtr& productId) const { return !GetSuppliesOf(productId).empty(); }
    // Hands units back to product recycling.
    virtual void RecycleIfPossible(const ProductIdPtr& productId, int amount) = 0;
    // One value per unlocker opened while running: the scene objects it
    // reveals, after its level objects came into play.
    virtual Platform::Observable<std::vector<Platform::Handle<Platform::GameObject>>> OnUnlockTargetsAsObservable() const = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
