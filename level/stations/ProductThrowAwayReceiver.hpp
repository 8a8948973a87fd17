// A bin: takes an item from every character standing in its zone at once,
// each on that character's own send interval, shows it on its pile for the
// config's DelayBeforeThrowAway and then recycles it and reports "Drop". It
// takes only goods that recycling accepts, so nothing it takes is lost
// unreported. The pile is not saved.
//
// Content: "Trigger" and "ProductStack" ({"ref": ...}, required), and the
// level object's "PersistenceIdProvider".
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "foundation/analytics/IAnalyticsService.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/stations/IProductRecycleService.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "shell/settings/ProductThrowAwayReceiverConfig.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Level {

class ProductThrowAwayReceiver : public Platform::ComponentBase<ProductThrowAwayReceiver, LevelObjectBehaviourBase>,
                                 public Platform::IInjectable {
public:
    using Zone = Gameplay::Triggers::Trigger<Gameplay::Characters::CharacterIdsProvider>;

    // Resolves IProductRecycleService and IAnalyticsService.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<IProductRecycleService> productRecycleService,
                   std::shared_ptr<::Brackwell::Utils::Analytics::IAnalyticsService> analyticsService);

    template <class V>
    void Fields(V& v);

    ProductThrowAwayReceiver() = default;
    // A copy has the settings and none of the run-time state.
    ProductThrowAwayReceiver(const ProductThrowAwayReceiver& other);

protected:
    void OnInit() override;
    void OnRun() override;

private:
    void Tick(Gameplay::Characters::CharacterBase& character);
    void ThrowAway(const ItemsStacking::ProductKey& product);

    Platform::Handle<Zone> _trigger;
    Platform::Handle<ItemsStacking::ProductsStack> _productStack;
    std::shared_ptr<IProductRecycleService> _productRecycleService;
    std::shared_ptr<::Brackwell::Utils::Analytics::IAnalyticsService> _analyticsService;
    std::shared_ptr<const Configs::ProductThrowAwayReceiverConfig> _config;
    // The items waiting on the pile, by a running number; they go with the bin.
    std::map<std::uint64_t, Platform::Disposable> _delays;
    std::uint64_t _lastDelayId = 0;
};

} // namespace Brackwell::Dockmere::Level
