// Where passenger generators find the stations their passengers visit: the
// service counters in play and the departure areas. The level implements it
// over its level service (only unlocked objects are in play), so the harbour
// world can pick them without depending on the level.
#pragma once

#include <vector>

#include "platform/core/Handle.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "world/customers/IDepartureAreaTarget.hpp"
#include "world/customers/IProductExchangerTarget.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class ICustomerTargetsProvider {
public:
    virtual ~ICustomerTargetsProvider() = default;
    // Every service counter in play, in the level's registration order.
    virtual std::vector<Platform::Handle<IProductExchangerTarget>> GetProductExchangers() const = 0;
    // The departure area in play with that level-object id; null while it is locked.
    virtual Platform::Handle<IDepartureAreaTarget> FindDepartureArea(const Level::LevelObjectPersistenceId& id) const = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
