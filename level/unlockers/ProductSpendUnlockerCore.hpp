// The usual unlock spot: while the player stands still in its zone, money
// flows from the wallet into the spot at a rate that pays the whole price in
// the player's unlock time, coins fly from the player to the spot, and once
// the price is paid (and the last coin has landed) the spot opens. The paid
// amount is saved, so a partly paid spot resumes on the next start. It takes
// money only while its unlocker is Locking, and its waits end with its object
// (destroyed or deactivated); an object enabled again with the price paid
// finishes opening then.
// Content: "PersistenceIdProvider" ({"ref": ...}; the UnlockerPersistenceIdProvider
// on its own object when unset), "ProductPersistenceIdProvider" ({"ref": ...};
// the currency paid; the provider on its own object when unset), "Trigger"
// ({"ref": ...} to a PlayerCharacterTrigger, required), "SelfView" ({"ref": ...}
// to a ProductSpendUnlockerView, required), "MoneyTemplate" ({"template": ...}:
// one flying coin; none fly without it).
#pragma once

#include <memory>
#include <vector>

#include "level/unlockers/ProductSpendUnlockerView.hpp"
#include "level/unlockers/UnlockerCore.hpp"
#include "level/unlockers/UnlockerPersistenceIdProvider.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/AsyncSubject.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/persistence/UnlockPersistentComponent.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "shell/settings/ProductSpendUnlockerConfig.hpp"
#include "world/triggers/PlayerCharacterTrigger.hpp"

namespace Brackwell::Utils::Persistence {
class IPersistenceService;
}
namespace Brackwell::Dockmere::Products {
class ICommonProductStorage;
}

namespace Brackwell::Dockmere::Level {

class ProductSpendUnlockerCore : public Platform::ComponentBase<ProductSpendUnlockerCore, UnlockerCore>,
                                 public Platform::IInjectable {
public:
    // Coin flights are launched at most this often, in game seconds.
    static constexpr double MoneyFlightInterval = 0.1;

    ProductSpendUnlockerCore() = default;
    // A copy has the same parts, no collaborators and no run-time state.
    ProductSpendUnlockerCore(const ProductSpendUnlockerCore& other);
    ~ProductSpendUnlockerCore() override;

    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence,
                   std::shared_ptr<Products::ICommonProductStorage> commonProductStorage);

    // The price under the unlocker id, the wallet's amount of the currency
    // (its "Not found" error when missing), the saved paid amount; open at
    // once when already paid; then the display.
    void Init(const std::shared_ptr<const Configs::ConfigsData>& configsData) override;
    void SetInitState(UnlockerState state) override;
    // Starts taking payments from the players in the zone.
    void Run() override;
    bool IsUnlocked() const override;
    Platform::Observable<Platform::Unit> OnUnlockAsObservable() const override { return *_unlockSubject; }
    void ChangeState(UnlockerState state) override;
    void SetUnlockActive(bool lockAndActive) override;
    int GetAmount() const override;
    void Refresh() override {}

    int Paid() const { return _unlock ? _unlock->Value() : 0; }
    UnlockerState State() const { return _state; }

    // Pays n (> 0; ArgumentOutOfRange otherwise) from the wallet into the
    // spot, with its display refresh, a coin flight from the player (rate
    // limited) and, once paid in full, the opening one fly duration later.
    void Pay(int receiveAmount, Gameplay::Player::PlayerCharacterMarker* player);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetParts(Platform::Handle<UnlockerPersistenceIdProvider> id,
                  Platform::Handle<Products::ProductPersistenceIdProvider> product,
                  Platform::Handle<Gameplay::Triggers::PlayerCharacterTrigger> trigger,
                  Platform::Handle<ProductSpendUnlockerView> view, Platform::TemplateRef moneyTemplate = {});

    template <class V>
    void Fields(V& v);

private:
    struct Payer {
        Platform::Handle<Gameplay::Player::PlayerCharacterMarker> Player;
        float Fraction = 0;
    };

    const std::shared_ptr<const UnlockerPersistenceId>& UnlockerId() const;
    const std::shared_ptr<const Products::ProductPersistenceId>& ProductId() const;
    ProductSpendUnlockerView* View() const { return _selfView.Get(); }
    int Price() const;
    void Tick(float deltaTime);
    void LaunchMoneyFlight(Gameplay::Player::PlayerCharacterMarker& player);
    void StartCompletion();
    void StartViewRefresh(int paid, int price);
    Platform::CancellationToken LifetimeToken();
    void EndLifetime();

    static Platform::Task<> RefreshViewAsync(Platform::Handle<ProductSpendUnlockerView> view, int paid, int price,
                                             Platform::CancellationToken ct);
    static Platform::Task<> CompleteAsync(Platform::Handle<ProductSpendUnlockerCore> core, float delay,
                                          Platform::CancellationToken ct);

    Platform::Handle<UnlockerPersistenceIdProvider> _persistenceIdProvider;
    Platform::Handle<Products::ProductPersistenceIdProvider> _productPersistenceIdProvider;
    Platform::Handle<Gameplay::Triggers::PlayerCharacterTrigger> _trigger;
    Platform::Handle<ProductSpendUnlockerView> _selfView;
    Platform::TemplateRef _moneyTemplate;

    std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> _persistence;
    std::shared_ptr<Products::ICommonProductStorage> _commonProductStorage;

    std::shared_ptr<const Configs::ProductSpendUnlockerConfig> _config;
    std::shared_ptr<Persistence::ProductPersistentComponent> _commonProductAmount;
    std::shared_ptr<Persistence::UnlockPersistentComponent> _unlock;
    std::shared_ptr<Platform::AsyncSubject<Platform::Unit>> _unlockSubject = std::make_shared<Platform::AsyncSubject<Platform::Unit>>();
    bool _emitted = false;
    bool _completing = false;
    bool _running = false;
    UnlockerState _state = UnlockerState::NotVisible;
    double _latestProductSpawnTime = 0;
    std::vector<Payer> _payers;
    Platform::CompositeDisposable _entries;
    std::unique_ptr<Platform::CancellationTokenSource> _lifetime;
};

} // namespace Brackwell::Dockmere::Level
