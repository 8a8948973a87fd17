// A point where characters unload the fish they carry onto its pile, one
// fish at a time for the whole point: after each fish it waits the giving
// character's receive interval before it takes the next from whoever stands
// in the zone. The wait ends with the point's object. It keeps no saved
// count, so its pile starts empty unless another station fills it.
//
// Content: "ProductPersistenceIdProvider", "ProductsStack", "Trigger"
// ({"ref": ...}, required), "ProductPersistentComponentProvider" ({"ref": ...},
// unused), and the level object's "PersistenceIdProvider".
#pragma once

#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/stations/ProductPersistentComponentProviderBase.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Level {

class FishExchanger : public Platform::ComponentBase<FishExchanger, LevelObjectBehaviourBase> {
public:
    using Zone = Gameplay::Triggers::Trigger<Gameplay::Characters::CharacterIdsProvider>;

    bool CanGive() const { return _canGive; }

    template <class V>
    void Fields(V& v);

    FishExchanger() = default;
    // A copy has the settings and none of the run-time state.
    FishExchanger(const FishExchanger& other);

protected:
    void OnRun() override;

private:
    void TakeStep(Gameplay::Characters::CharacterIdsProvider& character);

    Platform::Handle<Products::ProductPersistenceIdProvider> _productPersistenceIdProvider;
    Platform::Handle<ItemsStacking::ProductsStack> _productsStack;
    Platform::Handle<Zone> _trigger;
    Platform::Handle<ProductPersistentComponentProviderBase> _productPersistentComponentProvider;
    bool _canGive = true;
    Platform::Disposable _wait;
};

} // namespace Brackwell::Dockmere::Level
