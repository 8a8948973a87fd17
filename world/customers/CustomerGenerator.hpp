// A passenger generator tied to one departure area. After its start delay
// and then at every interval it tries to send one passenger: to the service
// counter in play whose queue holds the fewest places (a random one among
// equals), then to the area's equipment point and gate. It spawns only when
// a place can be reserved in all three queues, hands the passenger its
// luggage and, while the area's current flight still needs animals, an
// animal, and takes the passenger back to its pool once its route is done.
// Content: "LuggageProductPersistenceId", "AnimalProductPersistenceId"
// ({"id": ...}, required), and the character generator's fields.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/text/SystemRandom.hpp"
#include "shell/settings/CustomerGeneratorConfig.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "world/characters/CharacterGeneratorBase.hpp"
#include "world/customers/ICustomerTargetsProvider.hpp"
#include "world/environment/EquipmentPool.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CustomerGenerator : public Platform::ComponentBase<CustomerGenerator, CharacterGeneratorBase> {
public:
    using ProductId = std::shared_ptr<const Products::ProductPersistenceId>;

    CustomerGenerator() = default;
    // A copy has the same products and has bound nothing.
    CustomerGenerator(const CustomerGenerator& other)
        : ComponentBase(other), _luggageProductId(other._luggageProductId), _animalProductId(other._animalProductId) {}
    CustomerGenerator& operator=(const CustomerGenerator&) = delete;

    // Stores where counters and areas are found and the equipment pool the
    // passengers wear from, then initialises the generator.
    void Init(CharacterGeneratorContext context, std::shared_ptr<ICustomerTargetsProvider> targets,
              Platform::Handle<Env::EquipmentPool> equipmentPool);
    using CharacterGeneratorBase::Init;

    // One attempt; true when a passenger was sent.
    bool SpawnIfPossible();

    // Fixes the draws (tests); the generator is clock-seeded otherwise.
    void SetRandomSeed(int seed) { _random = Platform::SystemRandom(seed); }
    // Animals handed out since the area's loaded animal count last fell to zero.
    int GeneratedAnimalCount() const;

    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

protected:
    void OnInit() override;
    void OnRun() override;

private:
    struct AnimalBinding {
        const void* Key = nullptr;
        std::function<int()> TargetValue;
        Platform::Disposable Subscription;
    };

    Platform::Handle<IProductExchangerTarget> TryFindProductExchanger();
    Platform::Handle<IDepartureAreaTarget> TryFindDepartureArea();
    void FillPassenger(Platform::GameObject& passenger, const std::shared_ptr<const CharacterId>& kind,
                       IProductExchangerTarget& exchanger, IDepartureAreaTarget& area);
    void GenerateAnimalProductIfNeeded(IDepartureAreaTarget& area, CharacterBase& character);
    void BindAnimalCondition(IDepartureAreaTarget& area);

    ProductId _luggageProductId;
    ProductId _animalProductId;

    std::shared_ptr<const Configs::CustomerGeneratorConfig> _config;
    std::shared_ptr<ICustomerTargetsProvider> _targets;
    Platform::Handle<Env::EquipmentPool> _equipmentPool;
    Platform::SystemRandom _random;
    Platform::Handle<IDepartureAreaTarget> _departureArea;
    std::optional<AnimalBinding> _animalsCondition;
    // Only the animal product is entered.
    std::map<const Products::ProductPersistenceId*, int> _productToGeneratedAmount;
    Platform::CompositeDisposable _subscriptions;
    // Each passenger's route-done subscription, by passenger object: a pooled
    // passenger sent again replaces its finished one, so this stays as small as the pool.
    std::map<const Platform::GameObject*, Platform::Disposable> _passengerSubscriptions;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
