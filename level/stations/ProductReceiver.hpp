// A station that takes goods from every character standing in its zone at
// once, each on that character's own send interval, and piles them up to the
// maximum of its config's receiver record. What one tick takes is its tick
// component's rule. The saved count is the plain count of its own id.
//
// Content: "Trigger" and "Tick" ({"ref": ...}, required), and the level
// object's "PersistenceIdProvider".
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistentObject.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/stations/ProductReceiverTickBase.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/settings/IHaveProductReceiverConfig.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Level {

class ProductReceiver : public Platform::ComponentBase<ProductReceiver, LevelObjectBehaviourBase>,
                        public Platform::IInjectable {
public:
    using Zone = Gameplay::Triggers::Trigger<Gameplay::Characters::CharacterIdsProvider>;

    // Resolves IPersistenceService.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence);

    // The saved count and the maximum; InvalidOperation before Init.
    int Amount() const;
    int MaxAmount() const;

    template <class V>
    void Fields(V& v);

    ProductReceiver() = default;
    // A copy has the settings and none of the run-time state.
    ProductReceiver(const ProductReceiver& other);

protected:
    void OnInit() override;
    void OnRun() override;
    // The count this station raises on its saved object.
    virtual std::shared_ptr<Persistence::ProductPersistentComponent> GetProductPersistentComponent(
        ::Brackwell::Utils::Persistence::PersistentObject& object);

private:
    void Tick(Gameplay::Characters::CharacterBase& character);

    Platform::Handle<Zone> _trigger;
    Platform::Handle<ProductReceiverTickBase> _tick;
    std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> _persistence;
    std::shared_ptr<const Configs::IHaveProductReceiverConfig> _config;
    std::shared_ptr<Persistence::ProductPersistentComponent> _products;
};

} // namespace Brackwell::Dockmere::Level
