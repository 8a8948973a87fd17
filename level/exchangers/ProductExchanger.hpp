// A service counter: the desk where a passenger hands in what it carries
// (each receive module takes its own product) and gets the counter's out
// product in exchange, one for each round, after a service time set by the
// player's service-duration upgrade. Passengers wait for it in its queue; the
// piles and their saved counts are shared with the stations that stock them.
//
// Content: "ReceiveModules" (at least one ExchangerReceiveModule),
// "SendingStack" (ProductsStack), "SendingProductPersistenceIdProvider"
// (ProductPersistenceIdProvider), "Queue" (CharacterQueue), "View"
// (ProductExchangerView), all {"ref": ...} and required.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "level/exchangers/ExchangerReceiveModule.hpp"
#include "level/exchangers/ProductExchangerView.hpp"
#include "level/queues/CharacterQueue.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/tasks/Task.hpp"
#include "foundation/persistence/IPersistenceService.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"
#include "shell/upgrades/IUpgradesLevelStorage.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/customers/IProductExchangerTarget.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"

namespace Brackwell::Platform {
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Dockmere::Level {

class ProductExchanger : public Platform::ComponentBase<ProductExchanger, LevelObjectBehaviourBase>,
                         public Platform::IInjectable,
                         public Gameplay::Characters::IProductExchangerTarget {
public:
    using LevelStorage = Upgrades::IUpgradesLevelStorage<Configs::GameplayUpgradeKind>;
    using Progress = Gameplay::Characters::IProductExchangerTarget::Progress;

    ProductExchanger() = default;
    ProductExchanger(const ProductExchanger& other);

    // Resolves IPersistenceService, the gameplay upgrade levels and GameplayUpgradesConfig.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<Utils::Persistence::IPersistenceService> persistence, std::shared_ptr<LevelStorage> levels,
                   std::shared_ptr<const Configs::GameplayUpgradesConfig> config);

    Gameplay::Queues::CharacterQueue& Queue() const override;
    const std::shared_ptr<const Products::ProductPersistenceId>& OutProductId() const override;
    ProductExchangerView& View() const;
    ItemsStacking::ProductsStack& SendingStack() const;
    // The saved count of the out product; null before OnInit.
    const std::shared_ptr<Persistence::ProductPersistentComponent>& OutProducts() const { return _outProducts; }

    bool CanExchange(const Gameplay::Characters::CharacterBase& character) const override;
    // The largest count, over the receive modules, of a module's product on the stack.
    int GetExchangeSize(const ItemsStacking::ProductsStack& characterProductsStack) const;
    // Takes what the character hands in, waits the service time (read again
    // every frame, so an upgrade bought meanwhile applies at once; 0 or less
    // ends it at once), then hands over one out item per round, as many as
    // the pile still holds. Cancelling during the service time keeps what was
    // taken and hands nothing over.
    Platform::Task<> ExchangeAsync(Gameplay::Characters::CharacterBase& character, Platform::CancellationToken ct, Progress progress = {}) override;
    // The service time in force, in seconds.
    float GetCurrentServiceDuration() const;

    template <class V>
    void Fields(V& v);
    void CheckFields(Platform::FieldReader& reader) const;

protected:
    // Takes the out product's saved count: the plain count of the counter's
    // own id (shared with the stations that stock its pile).
    void OnInit() override;

private:
    static Platform::Task<> RunExchangeAsync(Platform::Handle<ProductExchanger> self,
                                             Platform::Handle<Gameplay::Characters::CharacterBase> character,
                                             Platform::CancellationToken ct, Progress progress);
    void TakeRounds(Gameplay::Characters::CharacterBase& character, int rounds);
    void HandOver(Gameplay::Characters::CharacterBase& character, int rounds);

    std::vector<Platform::Handle<ExchangerReceiveModule>> _receiveModules;
    Platform::Handle<ItemsStacking::ProductsStack> _sendingStack;
    Platform::Handle<Products::ProductPersistenceIdProvider> _sendingProductPersistenceIdProvider;
    Platform::Handle<Gameplay::Queues::CharacterQueue> _queue;
    Platform::Handle<ProductExchangerView> _view;

    std::shared_ptr<Utils::Persistence::IPersistenceService> _persistence;
    std::shared_ptr<LevelStorage> _levels;
    std::shared_ptr<const Configs::GameplayUpgradesConfig> _upgradesConfig;
    std::shared_ptr<Persistence::ProductPersistentComponent> _outProducts;
};

} // namespace Brackwell::Dockmere::Level
