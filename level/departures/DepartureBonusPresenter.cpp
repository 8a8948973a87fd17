/*
 * Runs one bonus offer at a time as a chain of coroutines: the crate shows, the player has until
 * the timer fills to tap and watch a video, and the crate then opens and pays or dissolves. The
 * stages share the presenter's cancellation token, so Dispose cancels whichever one is waiting.
 * Payment happens inside the open clip's item events while OpenAndPayAsync awaits the clip, and an
 * error there is carried back to the awaiting claim.
 */
#include "level/departures/DepartureBonusPresenter.hpp"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "foundation/ads/RewardedVideoServiceExtension.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/tasks/Waits.hpp"
#include "shell/ui/RewardedVideoLoadingPresenter.hpp"
#include "world/stacking/ItemStackPushUnit.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;
using Utils::Ads::RewardedVideoServiceExtension;
using Utils::Ads::RewardedVideoShowResult;
using Utils::Analytics::AnalyticsMessage;

DepartureBonusPresenter::DepartureBonusPresenter(DepartureBonusPresenterArgs args) : _args(std::move(args)) {
    if (!_args.View) throw ArgumentNull("View");
    if (!_args.ProductsStack) throw ArgumentNull("ProductsStack");
    if (!_args.ProductPersistenceId) throw ArgumentNull("ProductPersistenceId");
    if (!_args.ProductPersistentComponent) throw ArgumentNull("ProductPersistentComponent");
    if (!_args.RewardedVideoService) throw ArgumentNull("RewardedVideoService");
    if (!_args.TotalDeparturesStartedService) throw ArgumentNull("TotalDeparturesStartedService");
    if (!_args.AnalyticsService) throw ArgumentNull("AnalyticsService");
}

void DepartureBonusPresenter::Dispose() {
    if (_disposed) return;
    // The flag is set before the cancellation, so code that runs inside it can neither start a new
    // claim nor dispose twice.
    _disposed = true;
    _cts.CancelThenDispose();
}

DepartureBonusView& DepartureBonusPresenter::View() const {
    DepartureBonusView* view = _args.View.Get();
    if (!view) throw ObjectDisposed("DepartureBonusPresenter.View");
    return *view;
}

void DepartureBonusPresenter::Init() { View().Init(); }

Task<> DepartureBonusPresenter::ClaimBonusIfPossibleAsync(int notMultipliedRewardAmount, int rewardMultiplier,
                                                          AnalyticsMessage analyticsMessage) {
    // Checked before the token is read, because Dispose has also disposed its source.
    if (_disposed) throw ObjectDisposed("DepartureBonusPresenter");
    return ClaimAsync(this, notMultipliedRewardAmount, rewardMultiplier, std::move(analyticsMessage), _cts.Token());
}

namespace {

// Clears the running-claim mark on every way out of a claim.
struct ClaimMark {
    bool* Claiming;
    ~ClaimMark() { *Claiming = false; }
};

} // namespace

Task<> DepartureBonusPresenter::ClaimAsync(DepartureBonusPresenter* self, int n, int multiplier, AnalyticsMessage message,
                                           CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // Too few started departures end the claim quietly, with no view touched and no event
    // reported.
    if (self->_args.TotalDeparturesStartedService->CountProp().Value() < MinDeparturesStarted) co_return;
    // The crate is still offering an earlier flight's bonus: this flight's is
    // dropped, and the offer on show keeps its amount and timer.
    if (self->_claiming) {
        Log::Warning("[DepartureBonusPresenter] A bonus is still on offer; the bonus of the later flight is not offered");
        co_return;
    }
    self->_claiming = true;
    // Made only after the overlap check, so a dropped later claim returns without clearing the
    // mark of the one still running.
    ClaimMark mark{&self->_claiming};
    DepartureBonusView& view = self->View();
    auto analytics = self->_args.AnalyticsService;

    Disposable clickTracking = view.OnClickAsObservable().Subscribe([analytics, message](const DepartureBonusClickSource& source) {
        // The placement goes into a clone, so it does not leak into the message that the show and
        // outcome reports share.
        AnalyticsMessage click = message.Clone();
        click.Add("Placement", std::string(EnumName(source)));
        analytics->ReportEvent("DepartureBonusClick", &click);
    });
    Disposable loading = Ui::RewardedVideoLoadingPresenter::CreateAndRun(view, self->_args.RewardedVideoService);
    view.SetAmount(n * multiplier);
    view.SetTimerFillAmount(0.0f);

    auto shown = view.ShowAsync(ct);
    co_await shown;
    analytics->ReportEvent("DepartureBonusShow", &message);
    // The view is looked up again after a wait, since it may have been destroyed meanwhile; View()
    // then throws instead of leaving a dangling reference in use.
    self->View().PlayTimerBounce();

    auto permission = WaitPermissionAsync(self, ct);
    const bool permitted = co_await permission;
    self->View().StopTimerBounce();
    loading.Dispose();

    if (permitted) {
        auto payment = OpenAndPayAsync(self, n, ct);
        co_await payment;
    } else {
        auto dissolved = self->View().DissolveAsync(ct);
        co_await dissolved;
    }
    // Reported only once the payment or dissolve has finished; a cancellation or error leaves the
    // claim earlier, and neither outcome is reported.
    analytics->ReportEvent(permitted ? "DepartureBonusIncome" : "DepartureBonusSkipped", &message);
    clickTracking.Dispose();
}

Task<bool> DepartureBonusPresenter::WaitPermissionAsync(DepartureBonusPresenter* self, CancellationToken ct) {
    // Taps only raise this flag and the loop acts on it once a frame, so several taps within one
    // frame ask for one video. The subscription shares ownership of the flag.
    auto pending = std::make_shared<bool>(false);
    Disposable clicks = self->View().OnClickAsObservable().Subscribe([pending](const DepartureBonusClickSource&) { *pending = true; });
    const auto& service = self->_args.RewardedVideoService;
    float elapsed = 0.0f;
    while (elapsed < OfferSeconds) {
        self->View().SetRewardedVideoLoading(!service->IsAvailable());
        if (*pending) {
            *pending = false;
            auto video = RewardedVideoServiceExtension::TryShowRewardedVideoAsync(service, self->_args.RewardedVideoPlacement, ct);
            const RewardedVideoShowResult result = co_await video;
            // Any other result keeps the offer open, and the player may tap again in the time
            // left.
            if (result == RewardedVideoShowResult::Watched) co_return true;
        }
        auto frame = NextFrame(ct);
        co_await frame;
        // The timer grows by one frame's delta per pass, so it stands still while a video is
        // awaited. The clamp makes the last fill exactly 1.
        elapsed = std::min(elapsed + self->View().GetEngine().GetTime().DeltaTime(), OfferSeconds);
        self->View().SetTimerFillAmount(elapsed / OfferSeconds);
    }
    co_return false;
}

Task<> DepartureBonusPresenter::OpenAndPayAsync(DepartureBonusPresenter* self, int n, CancellationToken ct) {
    struct Payment {
        DepartureBonusPresenter* Self = nullptr;
        int N = 0;
        int ItemCount = 0;
        int Paid = 0;
        bool Done = false;
        std::exception_ptr Error;
    };
    auto payment = std::make_shared<Payment>();
    payment->Self = self;
    payment->N = n;
    payment->ItemCount = self->View().ItemCount();
    // The share below divides by the item count less one, so a single item would divide by zero.
    if (payment->ItemCount < DepartureBonusView::MinItemCount) {
        throw InvalidOperation("The departure bonus crate holds fewer than 2 items");
    }

    // Each index the open clip reports pays the running total up to
    // (1 - i / (c - 1)) * n; the first unit of each step flies from the
    // dissolving item, the rest appear in their slots. Index 0 pays the rest
    // of n and ends the payment.
    Disposable items = self->View().OnItemHiddenAsObservable().Subscribe([payment](const int& index) {
        // After the first error later items pay nothing, and after index 0 the payment is closed.
        if (payment->Done || payment->Error) return;
        try {
            DepartureBonusPresenter* presenter = payment->Self;
            std::vector<DepartureBonusViewItemPlace> places;
            places.push_back(presenter->View().GetItemPlace(index));
            const float share =
                std::max(1.0f - static_cast<float>(index) / static_cast<float>(payment->ItemCount - 1), 0.0f);
            // The target is a running total, rounded down. With n = 10 and 5 items, indices 4, 3,
            // 2, 1, 0 give 0, 2, 5, 7, 10, so the steps pay 0, 2, 3, 2 and 3 units. At index 0 the
            // share is exactly 1, so rounding loses nothing overall.
            const int target = static_cast<int>(share * static_cast<float>(payment->N));
            const ItemsStacking::ItemStackPushUnit<ItemsStacking::ProductKey> unit{presenter->_args.ProductPersistenceId, true};
            auto& count = *presenter->_args.ProductPersistentComponent;
            while (payment->Paid < target) {
                auto* pile = presenter->_args.ProductsStack.Get();
                // Checked before the count rises, so a lost pile does not add a unit to the count
                // that was never pushed.
                if (!pile) throw InvalidOperation("The reward pile is gone");
                count.SetValue(count.Value() + 1);
                // The list holds one place, so in a step of 3 units the first starts at the crate
                // item and the other two take the plain push.
                if (!places.empty()) {
                    const DepartureBonusViewItemPlace place = places.back();
                    places.pop_back();
                    pile->Push(unit, place.Position, place.Rotation);
                } else {
                    pile->Push(unit);
                }
                ++payment->Paid;
            }
            if (index == 0) payment->Done = true;
        } catch (...) {
            // Kept here so that the exception does not escape into the animation event that
            // published the index; it is rethrown once the crate has opened.
            payment->Error = std::current_exception();
        }
    });
    // Started after the subscription, so the first reported index is not missed.
    auto opened = self->View().OpenAsync(ct);
    co_await opened;
    items.Dispose();
    if (payment->Error) std::rethrow_exception(payment->Error);
}

} // namespace Brackwell::Dockmere::Level::Departures
