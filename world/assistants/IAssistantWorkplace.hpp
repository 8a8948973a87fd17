// A departure area as its assistants see it: its id, the values its
// assistant upgrades give now, what the current flight still needs, and the
// standing places of its loading zone. The level implements it over the area, so the
// harbour world can drive assistants without depending on the level.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "shell/settings/DepartureAreaUpgradeKind.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "world/queues/LooseQueue.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

using ProductIdPtr = std::shared_ptr<const Products::ProductPersistenceId>;

// Whether two product ids name the same product.
inline bool SameProduct(const ProductIdPtr& a, const ProductIdPtr& b) {
    return a && b && (a == b || a->Equals(b.get()));
}

// One cargo condition of the current flight: loaded so far against needed.
struct AssistantCondition {
    int CurrentValue = 0;
    int TargetValue = 0;
    int LeftValue() const { return TargetValue - CurrentValue; }
};

class IAssistantWorkplace {
public:
    virtual ~IAssistantWorkplace() = default;
    // The area's level object id (null while the workplace names no area):
    // an area's loading takes goods only from the carriers working for it.
    virtual std::shared_ptr<const ::Brackwell::Dockmere::Level::LevelObjectPersistenceId> AreaId() const = 0;
    // The kind's value at its current level, read at every call so an upgrade
    // takes effect at once.
    virtual float GetAssistantUpgradeValue(Configs::DepartureAreaUpgradeKind kind) const = 0;
    // The current flight's cargo products in config order.
    virtual std::vector<ProductIdPtr> GetConditionProducts() const = 0;
    // The product's condition; none when it is not one of the current flight's.
    virtual std::optional<AssistantCondition> FindCondition(const ProductIdPtr& productId) const = 0;
    // The loading zone's standing places (null when the area has none).
    virtual ::Brackwell::Utils::Queue::LooseQueue* ProductLoadingQueue() const = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
