// Cargo loading in a departure area's loading zone: every loading interval
// each character standing in the zone hands over one item of each product the
// flight still needs, and the item flies in an arc into the plane. A carry
// assistant hands over only in its own area's zone. The cycle
// switches the loading off while a flight is ready or flying.
#pragma once

#include <memory>
#include <vector>

#include "level/departures/DepartureAreaProductConditionStatesStorage.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "shell/pools/IKeyedObjectPoolsStorage.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaProductsLoading : public Platform::IDisposable {
public:
    static constexpr float FlightDuration = 0.5f;
    static constexpr float ArcHeight = 5.0f;

    // loadInterval > 0 (ArgumentOutOfRange otherwise).
    DepartureAreaProductsLoading(Platform::Handle<Gameplay::Triggers::CharacterTrigger> loadingTrigger, float loadInterval,
                                 std::shared_ptr<DepartureAreaProductConditionStatesStorage> storage,
                                 Platform::Handle<Platform::GameObject> productTweenAnchor,
                                 std::shared_ptr<Utils::Pools::IKeyedObjectPoolsStorage<ItemsStacking::ProductKey>> productsPools,
                                 std::shared_ptr<const LevelObjectPersistenceId> departureAreaId,
                                 std::shared_ptr<Platform::MessageBroker> messages);
    ~DepartureAreaProductsLoading() override;

    // Starts the timer: the first step one interval from now.
    void Run();
    void SetEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    // The zone the characters load from (null once it is gone).
    Gameplay::Triggers::CharacterTrigger* LoadingTrigger() const { return _loadingTrigger.Get(); }
    bool IsEnabled() const { return _isEnabled; }
    void Dispose() override;

    // One loading step over the characters now in the zone (the timer's tick).
    void RunLoadingStep();
    // One loading step over these characters, in order.
    void RunLoadingStep(const std::vector<Gameplay::Characters::CharacterIdsProvider*>& characters);

    // The arc an item flies: x and z straight from start to end, y the straight
    // height plus an arc ArcHeight above it at the middle; t clamped to [0, 1].
    static Platform::Vector3 ArcPoint(const Platform::Vector3& start, const Platform::Vector3& end, float t);

private:
    void LoadFrom(Gameplay::Characters::CharacterIdsProvider& character);
    void FlyItem(const ItemsStacking::ProductKey& productId, const Platform::Vector3& position, const Platform::Quaternion& rotation);

    Platform::Handle<Gameplay::Triggers::CharacterTrigger> _loadingTrigger;
    float _loadInterval;
    std::shared_ptr<DepartureAreaProductConditionStatesStorage> _storage;
    Platform::Handle<Platform::GameObject> _productTweenAnchor;
    std::shared_ptr<Utils::Pools::IKeyedObjectPoolsStorage<ItemsStacking::ProductKey>> _productsPools;
    std::shared_ptr<const LevelObjectPersistenceId> _departureAreaId;
    std::shared_ptr<Platform::MessageBroker> _messages;
    bool _isEnabled = true;
    Platform::CompositeDisposable _disposables;
};

} // namespace Brackwell::Dockmere::Level::Departures
