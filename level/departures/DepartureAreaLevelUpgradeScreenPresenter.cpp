/*
 * Runs one endless coroutine that waits for a standing player, plays one showing of the screen,
 * then waits for the player to leave. A showing creates a fresh screen, fills it, blocks motion
 * and races the first level change against the first close click; the winner decides whether the
 * upgrade action runs afterwards. The buy click does not tell that race anything directly: it
 * raises the level in the shared upgrades object, and the race notices through the level property.
 * The coroutines hold the presenter as a plain pointer, so cancelling the dispose token, which the
 * destructor does too, is what ends them.
 */
#include "level/departures/DepartureAreaLevelUpgradeScreenPresenter.hpp"

#include <string>
#include <utility>
#include <vector>

#include "foundation/analytics/AnalyticsMessage.hpp"
#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "platform/tasks/Waits.hpp"
#include "platform/tasks/WhenAny.hpp"
#include "world/triggers/PlayerCharacterTriggerExtension.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using Configs::DepartureAreaUpgradeKind;
using Reason = DepartureAreaLevelUpgradeScreenHideReason;
using TriggerExtension = Gameplay::Triggers::PlayerCharacterTriggerExtension;

namespace {

// Cancels on every way out of the scope, exceptions included, so that the wait that lost a race
// does not stay subscribed.
struct CancelOnExit {
    Platform::CancellationTokenSource& Source;
    ~CancelOnExit() { Source.Cancel(); }
};

// Keeps a handle rather than a pointer because the object may already be gone when the scope ends;
// an empty handle then means there is nothing to do.
struct DestroyOnExit {
    Platform::Handle<Platform::GameObject> Object;
    ~DestroyOnExit() {
        if (Platform::GameObject* o = Object.Get()) Platform::Destroy(*o);
    }
};

using ProductId = std::shared_ptr<const Products::ProductPersistenceId>;

// Two null ids count as the same product, a null and a set id do not, and two set ids are compared
// by value.
bool SameProduct(const ProductId& a, const ProductId& b) { return a == b || (a && b && a->Equals(b.get())); }

// The index of the product among the conditions, -1 when absent.
int IndexOf(const Configs::FlightConditions& conditions, const ProductId& product) {
    // With duplicate entries the first one wins.
    const auto& list = conditions.ProductConditions();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (SameProduct(list[i].ProductPersistenceId(), product)) return static_cast<int>(i);
    return -1;
}

} // namespace

// The checks read _parts, since the parameter has been moved from by then. The show trigger is not
// checked here; the loop looks it up before each wait.
DepartureAreaLevelUpgradeScreenPresenter::DepartureAreaLevelUpgradeScreenPresenter(Parts parts)
    : _parts(std::move(parts)), _disposeCts(std::make_unique<Platform::CancellationTokenSource>()) {
    if (!_parts.Factory) throw Platform::ArgumentNull("factory");
    if (!_parts.Upgrades) throw Platform::ArgumentNull("upgrades");
    if (!_parts.Config) throw Platform::ArgumentNull("departureAreaConfig");
    if (!_parts.UpgradeProduct) throw Platform::ArgumentNull("upgradeProductPersistentComponent");
    if (!_parts.TrackingService) throw Platform::ArgumentNull("trackingService");
    if (!_parts.MotionInputBlockService) throw Platform::ArgumentNull("motionInputBlockService");
    if (!_parts.AnalyticsService) throw Platform::ArgumentNull("analyticsService");
    if (!_parts.UpgradeAction) throw Platform::ArgumentNull("upgradeAction");
    // Present indexes the level configs directly, so one entry is the minimum. With exactly one,
    // index 0 is already the top level.
    if (_parts.Config->GetLevelConfigs().empty()) throw Platform::InvalidOperation("The departure area has no level configs");
}

DepartureAreaLevelUpgradeScreenPresenter::~DepartureAreaLevelUpgradeScreenPresenter() { Dispose(); }

void DepartureAreaLevelUpgradeScreenPresenter::RunAsync() {
    // After Dispose the source is null and a late call starts nothing. Call this once per
    // presenter, as every call starts a loop of its own.
    if (!_disposeCts) return;
    Platform::Forget(LoopAsync(this, _disposeCts->Token()));
}

void DepartureAreaLevelUpgradeScreenPresenter::Dispose() {
    // The empty source doubles as the disposed mark, which makes a second Dispose, such as the
    // destructor's, return at once.
    if (!_disposeCts) return;
    Utils::Extensions::CancelThenDispose(_disposeCts);
    _disposeCts.reset();
}

Platform::Task<> DepartureAreaLevelUpgradeScreenPresenter::LoopAsync(DepartureAreaLevelUpgradeScreenPresenter* self,
                                                                      Platform::CancellationToken ct) {
    while (true) {
        auto* trigger = self->_parts.ShowTrigger.Get();
        if (!trigger) throw Platform::ObjectDisposed("The area-level zone is gone");
        co_await TriggerExtension::WaitForStandingPlayerEnterAsync(*trigger, ct);
        co_await ShowScreenAsync(self, ct);
        // Looked up again because a showing spans many frames and the zone may have been destroyed
        // meanwhile.
        trigger = self->_parts.ShowTrigger.Get();
        if (!trigger) throw Platform::ObjectDisposed("The area-level zone is gone");
        co_await TriggerExtension::WaitForPlayerExitAsync(*trigger, ct);
    }
}

Platform::Task<> DepartureAreaLevelUpgradeScreenPresenter::ShowScreenAsync(DepartureAreaLevelUpgradeScreenPresenter* self,
                                                                            Platform::CancellationToken ct) {
    const Parts& parts = self->_parts;
    DepartureAreaLevelUpgradeScreen& created = parts.Factory->Create<DepartureAreaLevelUpgradeScreen>(parts.ScreenTemplate);
    // Covers the exits by exception or cancellation; the normal path destroys the screen earlier,
    // further down.
    DestroyOnExit destroyScreen{Platform::Handle<Platform::GameObject>(created.GetGameObject())};
    self->_screen = Platform::Handle<DepartureAreaLevelUpgradeScreen>(created);
    self->Report(ShowEvent, nullptr);

    Reason reason = Reason::CloseButtonClick;
    {
        Platform::CompositeDisposable subscriptions;
        self->Present(created, subscriptions);
        Platform::Disposable block = parts.MotionInputBlockService->CreateBlock();
        reason = co_await WaitForHideReasonAsync(self, created, ct);
        // Both end before the hide animation starts, so no purchase can be made on a closing
        // screen and its motion block is already lifted.
        block.Dispose();
        subscriptions.Dispose();
    }

    // The reference from creation may be stale after the wait, so the screen is fetched through
    // the handle again.
    auto* screen = self->_screen.Get();
    if (!screen) throw Platform::ObjectDisposed("The area-level screen went before it was hidden");
    if (auto* hide = screen->HideAnimation()) co_await hide->RunAsync(ct);
    self->Report(HideEvent, &reason);
    self->_screen = {};
    // Destroyed here and not left to the guard, which would act only once the upgrade action had
    // finished and so keep the screen up during it.
    if (Platform::GameObject* o = destroyScreen.Object.Get()) Platform::Destroy(*o);
    switch (reason) {
        case Reason::UpgradePerformed: co_await parts.UpgradeAction->RunAsync(ct); break;
        case Reason::CloseButtonClick: break;
        default: throw Platform::ArgumentOutOfRange("hideReason", std::to_string(static_cast<int>(reason)), "Not supported");
    }
}

Platform::Task<DepartureAreaLevelUpgradeScreenHideReason> DepartureAreaLevelUpgradeScreenPresenter::WaitForHideReasonAsync(
    DepartureAreaLevelUpgradeScreenPresenter* self, DepartureAreaLevelUpgradeScreen& screen, Platform::CancellationToken ct) {
    // The linked source lets this scope cancel its own two waits without cancelling the caller's
    // token.
    auto linked = Platform::CancellationTokenSource::CreateLinked({ct});
    CancelOnExit endWait{*linked};
    const Platform::Observable<int> levels = self->_parts.Upgrades->GetLevelProp(UpgradeKind);
    // The property hands its current value to a new subscriber, and Skip(1) drops it; otherwise
    // the screen would close at once as a purchase. At level 2 the 2 is skipped and a later 3 ends
    // the wait, whoever raised the level.
    auto levelChanged = Platform::FirstAsync(levels.Skip(1).AsUnit(), linked->Token());
    auto closed = Platform::FirstAsync(screen.OnHideButtonClickAsObservable(), linked->Token());
    // The index follows the argument order, 0 for the level change and 1 for the close click, so
    // the switch below must change with it.
    const std::size_t winner = co_await Platform::WhenAny(std::move(levelChanged), std::move(closed));
    // A purchase resumes this wait from inside the buy click; the screen is
    // taken down on the next frame, once that click has finished its work.
    co_await Platform::NextFrame(ct);
    switch (winner) {
        case 0: co_return Reason::UpgradePerformed;
        case 1: co_return Reason::CloseButtonClick;
        default: throw Platform::ArgumentOutOfRange("winTaskIndex", std::to_string(winner), "Not supported");
    }
}

// Levels count from 0 in the configs and from 1 in the titles. With three configs and level 1, the
// titles show 2 and 3, and the next values and the price come from index 2.
void DepartureAreaLevelUpgradeScreenPresenter::Present(DepartureAreaLevelUpgradeScreen& screen,
                                                       Platform::CompositeDisposable& subscriptions) const {
    const auto& levelConfigs = _parts.Config->GetLevelConfigs();
    const int count = static_cast<int>(levelConfigs.size());
    // The unclamped level is kept only for the stale check in the click handler, which compares it
    // with the same property; the clamped one is used for indexing.
    const int savedLevel = _parts.Upgrades->GetLevelProp(UpgradeKind).Value();
    const int level = _parts.Upgrades->ClampedAreaLevel();
    const bool isTop = level >= count - 1;
    const auto& sprites = screen.AircraftSprites();
    auto spriteOf = [&](int areaLevel) -> std::string {
        const int skin = _parts.Upgrades->CalcAircraftSkinIndex(areaLevel);
        if (skin < 0 || skin >= static_cast<int>(sprites.size())) {
            throw Platform::InvalidOperation("The area-level screen " + screen.GetGameObject().Name() + " has no AircraftSprites entry for skin " +
                                             std::to_string(skin));
        }
        return sprites[static_cast<std::size_t>(skin)];
    };

    // Must come before any value is written, because it sets the format those values are printed
    // with.
    screen.Init();
    if (auto* counter = screen.MoneyCounter(); counter && _parts.CounterPresenterFactory) {
        subscriptions.Add(_parts.CounterPresenterFactory->CreateAndRun(*counter));
    }
    for (const auto& view : screen.CurrentAircraftViews()) {
        view.SetTitle(screen.FormatAircraftTitle(level + 1));
        view.SetSprite(spriteOf(level));
    }
    if (auto* max = screen.AircraftMaxStateView()) max->SetMaximized(isTop);
    for (const auto* item : screen.AllNumberUpgradeItemViews()) item->SetMaximized(isTop);
    const auto& current = levelConfigs[static_cast<std::size_t>(level)];
    screen.FlightRewardItemView().SetCurrentValue(current.FlightRewardAmount());
    const auto& currentConditions = current.FlightConditions().ProductConditions();

    // At the top only current values are filled in and no click handler is attached. Rows whose
    // product the level does not ask for are hidden.
    if (isTop) {
        for (const auto& view : screen.ProductConditionViews()) {
            const int i = IndexOf(current.FlightConditions(), view.ProductPersistenceId);
            view.SetActive(i >= 0);
            if (i >= 0) view.ItemView.SetCurrentValue(currentConditions[static_cast<std::size_t>(i)].Amount());
        }
        return;
    }

    const auto& next = levelConfigs[static_cast<std::size_t>(level + 1)];
    screen.NextAircraftView().SetTitle(screen.FormatAircraftTitle(level + 2));
    screen.NextAircraftView().SetSprite(spriteOf(level + 1));
    screen.FlightRewardItemView().SetNextValue(next.FlightRewardAmount());
    const auto& nextConditions = next.FlightConditions().ProductConditions();
    for (const auto& view : screen.ProductConditionViews()) {
        const int i = IndexOf(current.FlightConditions(), view.ProductPersistenceId);
        const int j = IndexOf(next.FlightConditions(), view.ProductPersistenceId);
        // A row shows if either level asks for the product. One that is absent now and needs 5
        // next is marked new and goes from 0 to 5.
        view.SetActive(i >= 0 || j >= 0);
        view.SetNewIfPossible(i < 0 && j >= 0);
        view.ItemView.SetCurrentValue(i >= 0 ? currentConditions[static_cast<std::size_t>(i)].Amount() : 0);
        if (j >= 0) view.ItemView.SetNextValue(nextConditions[static_cast<std::size_t>(j)].Amount());
    }

    auto* button = screen.UpgradeButton();
    if (!button) return;
    const int price = next.UpgradePrice();
    button->SetAmount(price);
    // Cleared by the first purchase: the offer is for this one level only.
    auto offerOpen = std::make_shared<bool>(true);
    auto product = _parts.UpgradeProduct;
    Platform::Handle<Upgrades::UpgradeButton> buttonHandle(*button);
    // Having exactly the price is enough: at a price of 100, an amount of 100 enables the button
    // and 99 does not. The flag is shared because both handlers outlive this call.
    subscriptions.Add(product->ValueProperty().Subscribe([buttonHandle, price, offerOpen](const int& amount) {
        if (auto* b = buttonHandle.Get()) b->SetAvailable(*offerOpen && amount >= price);
    }));
    auto upgrades = _parts.Upgrades;
    auto tracking = _parts.TrackingService;
    subscriptions.Add(button->OnClickAsObservable().Subscribe([=](const Platform::Unit&) {
        if (!*offerOpen) return;
        // The level moved on since the screen was filled: this price is stale.
        if (upgrades->GetLevelProp(UpgradeKind).Value() != savedLevel) return;
        if (product->Value() < price) return;
        *offerOpen = false;
        // The flag has to be cleared before this line, since setting the amount notifies the
        // handler above. Paying 100 out of 250 leaves 150, which would enable the button again.
        product->SetValue(product->Value() - price);
        // This changes the level property and so completes the level wait in
        // WaitForHideReasonAsync.
        const int newLevel = upgrades->Upgrade(UpgradeKind);
        tracking->TrackWithProductAmountSpent(UpgradeKind, newLevel, price);
        // Switched off directly as well, because at a price of 0 the amount does not change and
        // its handler may not run.
        if (auto* b = buttonHandle.Get()) b->SetAvailable(false);
    }));
}

void DepartureAreaLevelUpgradeScreenPresenter::Report(const char* event, const DepartureAreaLevelUpgradeScreenHideReason* reason) const {
    ::Brackwell::Utils::Analytics::AnalyticsMessage message;
    // Placement is added only when a reason is passed, so show events carry just the name.
    message.Add(std::string("Name"), _parts.Config->Tag());
    if (reason) message.Add(std::string("Placement"), std::string(ToString(*reason)));
    _parts.AnalyticsService->ReportEvent(event, &message);
}

} // namespace Brackwell::Dockmere::Level::Departures
