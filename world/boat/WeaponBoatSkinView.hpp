// One look of the fishing boat (one per upgrade level): where the player
// sits, the pile of caught fish, and the catch zone.
// Content: "PlayerPosition", "ProductStack", "FishTrigger" ({"ref": ...}, required).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/fish/FishTrigger.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Boat {

class WeaponBoatSkinView : public Platform::ComponentBase<WeaponBoatSkinView> {
public:
    // Throw InvalidOperation when the part is missing.
    Platform::Transform& PlayerPosition() const;
    ItemsStacking::ProductsStack& ProductStack() const;
    Fishing::FishTrigger& FishTrigger() const;

    template <class V>
    void Fields(V& v) {
        v.Required("PlayerPosition", _playerPosition).Required("ProductStack", _productStack).Required("FishTrigger", _fishTrigger);
    }

private:
    Platform::Handle<Platform::GameObject> _playerPosition;
    Platform::Handle<ItemsStacking::ProductsStack> _productStack;
    Platform::Handle<Fishing::FishTrigger> _fishTrigger;
};

} // namespace Brackwell::Dockmere::Boat
