/*
 * One endless loop waits on the zone trigger, awaits a whole showing of the screen, then waits for
 * the player's exit before it starts again. A showing creates the screen, wires rows, labels,
 * counter and input block in an inner scope, and awaits whichever comes first, a hide click or a
 * change of the assistant count. All of that is released before the hide animation plays, and the
 * screen object is destroyed last. The coroutines are static and reach the presenter through a raw
 * pointer; cancelling _disposeCts is the signal that stops them.
 */
#include "level/assistants/DepartureAreaSecondaryUpgradesScreenPresenter.hpp"

#include <string>
#include <utility>
#include <vector>

#include "foundation/analytics/AnalyticsMessage.hpp"
#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "platform/tasks/WhenAny.hpp"
#include "shell/ads/DockmereRewardedVideoPlacements.hpp"
#include "shell/upgrades/RewardedVideoUpgradePresenter.hpp"
#include "world/triggers/PlayerCharacterTriggerExtension.hpp"

namespace Brackwell::Dockmere::Level {

using Configs::DepartureAreaUpgradeKind;

namespace {

// Cancels on every way out of the scope, exceptions included, so the wait that lost the race does
// not linger. It holds a reference, so the source must be declared before it.
struct CancelOnExit {
    Platform::CancellationTokenSource& Source;
    ~CancelOnExit() { Source.Cancel(); }
};

// Goes through a handle, so a screen that something else has already destroyed reads null and is
// skipped.
struct DestroyOnExit {
    Platform::Handle<Platform::GameObject> Object;
    ~DestroyOnExit() {
        if (Platform::GameObject* o = Object.Get()) Platform::Destroy(*o);
    }
};

} // namespace

DepartureAreaSecondaryUpgradesScreenPresenter::DepartureAreaSecondaryUpgradesScreenPresenter(Parts parts)
    : _parts(std::move(parts)), _disposeCts(std::make_unique<Platform::CancellationTokenSource>()) {
    // CounterPresenterFactory and Factory are left unchecked because a showing works without them:
    // no running money counter, and a screen made from the template.
    if (!_parts.Upgrades) throw Platform::ArgumentNull("upgrades");
    if (!_parts.Config) throw Platform::ArgumentNull("config");
    if (!_parts.UpgradeProduct) throw Platform::ArgumentNull("upgradeProduct");
    if (!_parts.TrackingService) throw Platform::ArgumentNull("trackingService");
    if (!_parts.MotionInputBlockService) throw Platform::ArgumentNull("motionInputBlockService");
    if (!_parts.AnalyticsService) throw Platform::ArgumentNull("analyticsService");
    if (!_parts.RewardedVideoService) throw Platform::ArgumentNull("rewardedVideoService");
    if (!_parts.AssistantGeneratorService) throw Platform::ArgumentNull("assistantGeneratorService");
}

DepartureAreaSecondaryUpgradesScreenPresenter::~DepartureAreaSecondaryUpgradesScreenPresenter() { Dispose(); }

// Call it once: each call starts a loop of its own. After Dispose it does nothing.
void DepartureAreaSecondaryUpgradesScreenPresenter::RunAsync() {
    if (!_disposeCts) return;
    Platform::Forget(LoopAsync(this, _disposeCts->Token()));
}

// The reset pointer marks the presenter as disposed, so an explicit call followed by the
// destructor's cancels only once.
void DepartureAreaSecondaryUpgradesScreenPresenter::Dispose() {
    if (!_disposeCts) return;
    Utils::Extensions::CancelThenDispose(_disposeCts);
    _disposeCts.reset();
}

// The index is the level: entry 0 belongs to level 0, and the last index is the top level.
std::vector<int> DepartureAreaSecondaryUpgradesScreenPresenter::Prices(DepartureAreaUpgradeKind kind) const {
    std::vector<int> prices;
    for (const auto& level : _parts.Config->GetNumberUpgradeConfigs(kind)) prices.push_back(level.UpgradePrice());
    return prices;
}

// Nothing is caught here, so whatever is thrown by a wait or a showing ends the loop for good.
Platform::Task<> DepartureAreaSecondaryUpgradesScreenPresenter::LoopAsync(DepartureAreaSecondaryUpgradesScreenPresenter* self,
                                                                           Platform::CancellationToken ct) {
    while (true) {
        auto* trigger = self->_parts.ShowTrigger.Get();
        if (!trigger) throw Platform::ObjectDisposed("The assistant-upgrades zone is gone");
        auto standing = Gameplay::Triggers::PlayerCharacterTriggerExtension::WaitForStandingPlayerEnterAsync(*trigger, ct);
        co_await standing;
        auto present = PresentScreenAsync(self, ct);
        co_await present;
        // The trigger may have been destroyed while the screen was open, so the pointer from
        // before the await must not be reused.
        trigger = self->_parts.ShowTrigger.Get();
        if (!trigger) throw Platform::ObjectDisposed("The assistant-upgrades zone is gone");
        auto left = Gameplay::Triggers::PlayerCharacterTriggerExtension::WaitForPlayerExitAsync(*trigger, ct);
        co_await left;
    }
}

Platform::Task<> DepartureAreaSecondaryUpgradesScreenPresenter::PresentScreenAsync(
    DepartureAreaSecondaryUpgradesScreenPresenter* self, Platform::CancellationToken ct) {
    using RowPresenter = Upgrades::RewardedVideoUpgradePresenter<DepartureAreaUpgradeKind>;
    const Parts& parts = self->_parts;
    DepartureAreaSecondaryUpgradesScreen* screen = nullptr;
    if (parts.Factory) {
        screen = &parts.Factory->Create<DepartureAreaSecondaryUpgradesScreen>(parts.ScreenTemplate);
    } else {
        Platform::GameObject& copy = parts.ScreenTemplate.Instantiate(parts.ScreenParent.Get());
        screen = copy.GetComponent<DepartureAreaSecondaryUpgradesScreen>();
        // The guard that destroys the screen does not exist yet, so the copy has to be destroyed
        // by hand before throwing.
        if (!screen) {
            Platform::Destroy(copy);
            throw Platform::InvalidOperation("The assistant-upgrades screen template has no DepartureAreaSecondaryUpgradesScreen");
        }
    }
    // Sits in the outer scope so that the screen outlives the hide animation and the report, yet
    // still goes when anything below throws.
    DestroyOnExit destroyScreen{Platform::Handle<Platform::GameObject>(screen->GetGameObject())};
    self->_screen = Platform::Handle<DepartureAreaSecondaryUpgradesScreen>(*screen);
    const std::string& tag = parts.Config->Tag();
    {
        ::Brackwell::Utils::Analytics::AnalyticsMessage message;
        message.Add(std::string("Name"), tag);
        parts.AnalyticsService->ReportEvent(ShowEvent, &message);
    }

    // Index of the wait that finished first, in WhenAny's argument order: 0 for the hide button, 1
    // for the assistant count.
    std::size_t reason = 0;
    {
        // Declared first so every row's offer has unwound before its presenter goes.
        std::vector<std::unique_ptr<RowPresenter>> rows;
        Platform::CompositeDisposable subscriptions;
        // Linked to ct, so disposing the presenter ends both waits, while cancelling this source
        // alone leaves ct usable for the hide.
        auto screenCts = Platform::CancellationTokenSource::CreateLinked({ct});
        CancelOnExit endScreen{*screenCts};
        const DepartureAreaSecondaryUpgradeLabelFormats& formats = screen->LabelFormats();
        for (const auto& entry : screen->Entries()) {
            std::vector<int> prices = self->Prices(entry.UpgradeKind);
            // Must be taken before prices is moved into the row. Five prices mean levels 0 to 4,
            // so top is 4.
            const int top = static_cast<int>(prices.size()) - 1;
            rows.push_back(std::make_unique<RowPresenter>(
                entry.UpgradeKind, entry.Button, entry.MaxStateView, parts.Upgrades, std::move(prices), parts.UpgradeProduct,
                parts.RewardedVideoService, Ads::DockmereRewardedVideoPlacements::GetDepartureAreaUpgrade(entry.UpgradeKind, tag),
                parts.TrackingService));
            rows.back()->PresentAllUpgradesAsync();
            const int level = parts.Upgrades->GetLevelProp(entry.UpgradeKind).Value();
            // The count label is written once, since the next change of the count closes the
            // screen. With the default format, level 2 of a top 4 reads "2/4".
            if (entry.UpgradeKind == DepartureAreaUpgradeKind::AssistantCount) {
                entry.SetLevelLabelText(formats.FromTo(level, top));
            } else {
                const Platform::Observable<int> levels = parts.Upgrades->GetLevelProp(entry.UpgradeKind);
                // Levels count from 0 but are shown from 1, so level 0 reads "Lv 1" by default.
                // The subscription also delivers the current level, which fills the label at
                // opening. The entry and formats are captured by copy, so the callback does not
                // refer to loop variables.
                subscriptions.Add(levels.Subscribe([entry, formats](const int& l) { entry.SetLevelLabelText(formats.Absolute(l + 1)); }));
            }
        }
        Platform::Disposable counter;
        if (auto* moneyCounter = screen->MoneyCounter(); moneyCounter && parts.CounterPresenterFactory) {
            counter = parts.CounterPresenterFactory->CreateAndRun(*moneyCounter);
        }
        Platform::Disposable block = parts.MotionInputBlockService->CreateBlock();
        const Platform::Observable<int> countLevels = parts.Upgrades->GetLevelProp(DepartureAreaUpgradeKind::AssistantCount);
        auto close = Platform::FirstAsync(screen->OnHideButtonClickAsObservable(), screenCts->Token());
        // The property emits its current value on subscription; without Skip(1) the screen would
        // close as soon as it opened. Opened at level 1, the 1 is dropped and a 2 ends the wait.
        auto counted = Platform::FirstAsync(countLevels.Skip(1).AsUnit(), screenCts->Token());
        auto first = Platform::WhenAny(std::move(close), std::move(counted));
        reason = co_await first;
        // Released before the hide starts, so the player is no longer held while the animation
        // plays and the rows and labels have stopped reacting.
        block.Dispose();
        counter.Dispose();
        subscriptions.Dispose();
        for (auto& row : rows) row->Dispose();
    }

    // Read again through the handle, because the screen may have been destroyed during the wait.
    screen = self->_screen.Get();
    if (!screen) throw Platform::ObjectDisposed("The assistant-upgrades screen went before it was hidden");
    // Takes ct, not the screen's own token, which was cancelled when the scope above ended.
    auto hide = screen->HideAsync(ct);
    co_await hide;
    const auto hideReason = reason == 1 ? DepartureAreaSecondaryUpgradesScreenHideReason::AssistantCountIncreased
                                        : DepartureAreaSecondaryUpgradesScreenHideReason::CloseButtonClick;
    // Runs only after the hide has finished, so the new assistant is requested once the screen is
    // out of the way.
    if (hideReason == DepartureAreaSecondaryUpgradesScreenHideReason::AssistantCountIncreased) {
        parts.AssistantGeneratorService->SpawnDesiredAssistantCount();
    }
    self->ReportHide(hideReason);
    self->_screen = {};
}

// Carries the same "Name" tag as the show event, with the reason as "Placement".
void DepartureAreaSecondaryUpgradesScreenPresenter::ReportHide(DepartureAreaSecondaryUpgradesScreenHideReason reason) const {
    ::Brackwell::Utils::Analytics::AnalyticsMessage message;
    message.Add(std::string("Name"), _parts.Config->Tag());
    message.Add(std::string("Placement"), std::string(reason == DepartureAreaSecondaryUpgradesScreenHideReason::AssistantCountIncreased
                                             ? "AssistantCountIncreased"
                                             : "CloseButtonClick"));
    _parts.AnalyticsService->ReportEvent(HideEvent, &message);
}

} // namespace Brackwell::Dockmere::Level
