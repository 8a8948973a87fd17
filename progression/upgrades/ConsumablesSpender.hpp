// Pays a fixed total of one wallet currency into a target over time while
// pooled copies of the currency's item fly from the payer to the target.
// What is paid goes into a saved "spent" counter as it lands, so a payment
// broken off (the payer walks away, the spender is disposed) resumes later
// with only what is left.
//
// Payment is in whole units: each flight carries total / (the stretch's
// flights), and what k landed flights carry is worked out from k in
// integers, so the last landing pays exactly what is left and every total
// completes.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Engine.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/upgrades/ConsumablesSpenderArgs.hpp"
#include "progression/upgrades/SpendSession.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/persistence/ReactiveValuePersistentComponent.hpp"
#include "shell/pools/IKeyedObjectPoolsStorage.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"

namespace Brackwell::Utils::Consumables {

class ConsumablesSpender : public Platform::IDisposable {
public:
    // Items are not sent closer together than this.
    static constexpr double MinFlightInterval = 0.1;
    // Where the items' curve bends: ahead of the start anchor, above the parent.
    static constexpr float StartHandleAhead = 15;
    static constexpr float FinishHandleHeight = 20;

    using ProductPools = Pools::IKeyedObjectPoolsStorage<Dockmere::Products::ProductPersistenceIdRef>;

    // ArgumentNull for a missing counter, currency, wallet or pools.
    ConsumablesSpender(ConsumablesSpenderArgs args,
                       std::shared_ptr<Dockmere::Persistence::ReactiveValuePersistentComponent<int>> spent,
                       Dockmere::Products::ProductPersistenceIdRef currencyId,
                       std::shared_ptr<Dockmere::Products::ICommonProductStorage> wallet,
                       std::shared_ptr<ProductPools> pools);
    ConsumablesSpender(const ConsumablesSpender&) = delete;
    ConsumablesSpender& operator=(const ConsumablesSpender&) = delete;
    ~ConsumablesSpender() override { Dispose(); }

    // Takes the currency's amount from the wallet (none when it has no such currency).
    void Init();
    // Starts the payment without waiting for it: it ends once the counter
    // holds the total and no item is in the air, or at Dispose. A total of 0
    // or less pays nothing.
    void RunAsync();
    // While disabled nothing is paid and the current stretch is dropped.
    void SetEnabled(bool isEnabled) { _enabled = isEnabled; }
    // Ends the payment at once; items in the air land and go back to the
    // pool without paying.
    void Dispose() override;

    int FlightsInAir() const { return *_flightsInAir; }
    const std::optional<SpendSession>& Session() const { return _session; }

    // A new stretch that pays what the counter still lacks of total.
    static SpendSession CreateSession(double now, int total, int spent, float consumeDuration, float flightDuration);

private:
    Platform::Task<> PayAsync(Platform::CancellationToken token);
    void Advance(SpendSession& session, double now);
    void StartFlight();

    ConsumablesSpenderArgs _args;
    std::shared_ptr<Dockmere::Persistence::ReactiveValuePersistentComponent<int>> _spent;
    Dockmere::Products::ProductPersistenceIdRef _currencyId;
    std::shared_ptr<Dockmere::Products::ICommonProductStorage> _wallet;
    std::shared_ptr<ProductPools> _pools;
    std::shared_ptr<Dockmere::Persistence::ProductPersistentComponent> _currency;
    Platform::Engine* _engine = nullptr;
    bool _enabled = true;
    // Shared with the flights, which may land after the spender is gone.
    std::shared_ptr<int> _flightsInAir = std::make_shared<int>(0);
    std::optional<SpendSession> _session;
    std::unique_ptr<Platform::CancellationTokenSource> _disposeCts;
};

} // namespace Brackwell::Utils::Consumables
