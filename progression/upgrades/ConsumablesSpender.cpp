/*
 * Moves a fixed total from a wallet currency into a saved counter, in step with items flying from
 * an anchor to a parent object. Init has to come first, since it finds the currency and the engine
 * clock. PayAsync then loops once a frame, opens a session when payment is possible, and lets
 * Advance start flights and pay for those due to have landed. The money follows the session's
 * clock, not the tweens: their callbacks just count items in the air and return them to the pool.
 */
#include "progression/upgrades/ConsumablesSpender.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Waits.hpp"
#include "shell/products/BezierTween.hpp"

namespace Brackwell::Utils::Consumables {

namespace {
// Whether the object or one of its parents is being destroyed.
bool IsGoingAway(const Platform::GameObject& object) {
    for (const Platform::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject().IsDestroyRequested()) return true;
    }
    return false;
}
} // namespace

ConsumablesSpender::ConsumablesSpender(
    ConsumablesSpenderArgs args, std::shared_ptr<Dockmere::Persistence::ReactiveValuePersistentComponent<int>> spent,
    Dockmere::Products::ProductPersistenceIdRef currencyId,
    std::shared_ptr<Dockmere::Products::ICommonProductStorage> wallet, std::shared_ptr<ProductPools> pools)
    : _args(std::move(args)),
      _spent(std::move(spent)),
      _currencyId(std::move(currencyId)),
      _wallet(std::move(wallet)),
      _pools(std::move(pools)),
      _disposeCts(std::make_unique<Platform::CancellationTokenSource>()) {
    if (!_spent) throw Platform::ArgumentNull("spent");
    if (!_currencyId) throw Platform::ArgumentNull("currencyId");
    if (!_wallet) throw Platform::ArgumentNull("wallet");
    if (!_pools) throw Platform::ArgumentNull("pools");
}

void ConsumablesSpender::Init() {
    // Cleared first so that a repeated Init cannot leave an earlier currency in use.
    _currency.reset();
    if (!_wallet->TryGet(*_currencyId, _currency)) _currency.reset();
    // The clock is reached through the flight parent; while _engine is null, PayAsync keeps
    // waiting and pays nothing.
    if (auto* parent = _args.FlightParent().Get()) _engine = &parent->GetEngine();
}

void ConsumablesSpender::RunAsync() {
    // Dispose leaves no token source, so a later call starts nothing.
    if (!_disposeCts) return;
    Platform::Forget(PayAsync(_disposeCts->Token()));
}

void ConsumablesSpender::Dispose() {
    Extensions::CancelThenDispose(_disposeCts);
    _disposeCts.reset();
    _session.reset();
}

SpendSession ConsumablesSpender::CreateSession(double now, int total, int spent, float consumeDuration,
                                               float flightDuration) {
    SpendSession session;
    session.StartTime = now;
    // At least 1, because it is a divisor below.
    session.Total = std::max(total, 1);
    session.AmountRemaining = std::max(total - spent, 0);
    session.FlightDuration = flightDuration;
    const double duration = consumeDuration;
    // Chosen by whether one flight per unit fits at the minimum spacing: a total of 10 needs 1 s,
    // so a duration of 2 s gives single-unit flights 0.2 s apart.
    if (duration >= MinFlightInterval * session.Total) {
        // One unit per flight, spread over the whole duration.
        session.FlightInterval = duration / session.Total;
        session.FlightCount = session.AmountRemaining;
    } else {
        // Flights 0.1 s apart: the share of the duration's flights that what
        // is left needs, rounded up. The small allowance keeps an exact count
        // (1 s over 0.1 s is 10) from rounding up to one more.
        session.FlightInterval = MinFlightInterval;
        // With 1 s, a total of 100 and 40 left, this is 10 * 40 / 100 = 4 flights for the 40
        // units.
        const double flights = duration / MinFlightInterval * session.AmountRemaining / session.Total;
        session.FlightCount = static_cast<int>(std::ceil(flights - 1e-6));
        // A duration of zero would round to no flights, and what is left could then never be paid.
        if (session.AmountRemaining > 0) session.FlightCount = std::max(session.FlightCount, 1);
    }
    return session;
}

Platform::Task<> ConsumablesSpender::PayAsync(Platform::CancellationToken token) {
    _session.reset();
    const int total = _args.TotalAmountToSpend();
    while (_spent->Value() < total) {
        // Waiting before the checks means the skipped rounds below also give up the frame instead
        // of spinning.
        co_await Platform::NextFrame(token);
        if (!_enabled || !_currency || _currency->Value() <= 0 || !_engine) {
            // Dropping the session keeps the pause from counting as elapsed time; the next one is
            // planned from what the counter still lacks.
            _session.reset();
            continue;
        }
        const double now = _engine->GetTime().GameTime();
        if (!_session) {
            _session = CreateSession(now, total, _spent->Value(), _args.ConsumeDuration(), _args.FlightDuration());
        }
        Advance(*_session, now);
    }
    // The wait is a named local: g++ 12 destroys a lambda temporary that sits
    // inside a co_await expression twice, which would drop this shared count
    // one reference too many.
    auto flights = _flightsInAir;
    auto landed = Platform::WaitUntil([flights] { return *flights <= 0; }, token);
    co_await landed;
}

void ConsumablesSpender::Advance(SpendSession& session, double now) {
    const double t = std::max(now - session.StartTime, 0.0);
    // Rounding up sends the first flight as soon as any time has passed. At 0.2 s apart, t = 0.5 s
    // makes ceil(2.5) = 3 flights due, and a long frame starts all the missed ones together.
    const int due = std::min(static_cast<int>(std::ceil(t / session.FlightInterval)), session.FlightCount);
    for (int i = session.FlightsStarted; i < due; ++i) StartFlight();
    session.FlightsStarted = std::max(session.FlightsStarted, due);

    // Landings follow the same schedule, later by one flight duration: with 1 s flights 0.2 s
    // apart, t = 1.5 s gives 3 landed.
    const double sinceFirstLanding = std::max(t - session.FlightDuration, 0.0);
    const int landed =
        std::min(static_cast<int>(std::ceil(sinceFirstLanding / session.FlightInterval)), session.FlightCount);
    session.FlightsProcessed = std::max(session.FlightsProcessed, landed);

    const int owed = std::max(_args.TotalAmountToSpend() - _spent->Value(), 0);
    // Besides the session's own figure, the wallet's balance caps the payment so it cannot go
    // negative, and the amount owed caps it so the counter cannot pass the total.
    const int pay = std::min({session.AmountAcc(), _currency->Value(), owed});
    if (pay <= 0) return;
    // Wallet and counter change with no wait between them, so cancelling the task cannot split the
    // two.
    _currency->SetValue(_currency->Value() - pay);
    _spent->SetValue(_spent->Value() + pay);
    // Records what was really moved, so a share cut short by the wallet is not counted as paid.
    session.AmountPaid += pay;
}

void ConsumablesSpender::StartFlight() {
    Platform::GameObject* parent = _args.FlightParent().Get();
    Platform::GameObject* anchor = _args.FlightStartAnchor().Get();
    // Advance counts the flight as started even so, and its payment still falls due; only the
    // visible item is missing.
    if (!parent || !anchor) return;
    Platform::GameObject& item = _pools->Get(_currencyId).Pop(true);
    Platform::Transform& itemTransform = item.GetTransform();
    const Platform::Transform& from = anchor->GetTransform();
    const Platform::Vector3 start = from.Position();
    const Platform::Vector3 startHandle = from.TransformPoint({0.0f, 0.0f, StartHandleAhead});
    itemTransform.SetParent(&parent->GetTransform(), true);
    // Placed after the change of parent, so the item starts at the anchor with unit local scale
    // whatever pose it had before.
    itemTransform.SetPosition(start);
    itemTransform.SetRotation(from.Rotation());
    itemTransform.SetLocalScale(Platform::Vector3(1.0f));

    auto flights = _flightsInAir;
    // Raised before the tween exists, so even an immediate callback finds the item counted.
    ++*flights;
    auto landed = [flights, done = std::make_shared<bool>(false), pools = _pools, key = _currencyId,
                   object = Platform::Handle<Platform::GameObject>(item)] {
        // The callback is attached to both completion and kill; the shared flag lets just the
        // first call lower the count and return the item.
        if (*done) return;
        *done = true;
        --*flights;
        // An item going down with its parent (the scene closing) is not taken back.
        Platform::GameObject* o = object.Get();
        if (o && !IsGoingAway(*o)) pools->Get(key).Push(*o);
    };
    auto tween = Dockmere::Products::BezierTween::Create(itemTransform, parent->GetTransform(), start, startHandle,
                                                         {0.0f, FinishHandleHeight, 0.0f}, _args.FlightDuration());
    // Kill matters as much as completion: a tween cut off without this callback would hold the
    // count above zero and keep PayAsync waiting.
    tween->OnComplete(landed).OnKill(landed);
}

} // namespace Brackwell::Utils::Consumables
