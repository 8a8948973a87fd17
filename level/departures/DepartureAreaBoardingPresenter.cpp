/*
 * Drives the board through two activities started by Run: a per-frame poll for the highlight, and
 * a loop that binds the rows and then sleeps until a refresh signal. RefreshAsync does not touch
 * the rows itself; it raises _refreshSubject, which wakes the loop to call ShowRows again. Run
 * must therefore come first, or a refresh plays its effect with no loop there to rebuild the rows.
 * Dispose ends both activities.
 */
#include "level/departures/DepartureAreaBoardingPresenter.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "platform/tasks/Waits.hpp"
#include "platform/tasks/WhenAll.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DepartureAreaBoardingPresenter::DepartureAreaBoardingPresenter(
    Handle<DepartureAreaBoardingView> view, Handle<Gameplay::Triggers::CharacterTrigger> productsLoadingTrigger,
    ReadOnlyReactiveProperty<DepartureConditionState> reservedSeatConditionState,
    std::shared_ptr<const Products::ProductsData> productsData, std::shared_ptr<DepartureAreaProductConditionStatesStorage> storage)
    : _view(std::move(view)), _productsData(std::move(productsData)), _productsLoadingTrigger(std::move(productsLoadingTrigger)),
      _reservedSeatConditionStateProp(std::move(reservedSeatConditionState)), _storage(std::move(storage)) {
    // The loading trigger is not required: without one the highlight simply stays off.
    if (!_view) throw ArgumentNull("view");
    if (!_productsData) throw ArgumentNull("productsData");
    if (!_storage) throw ArgumentNull("storage");
}

DepartureAreaBoardingPresenter::~DepartureAreaBoardingPresenter() { Dispose(); }

void DepartureAreaBoardingPresenter::Dispose() {
    // The destructor calls Dispose again, so a second call has to do nothing.
    if (_disposed) return;
    _disposed = true;
    // The token reaches the rows loop and, through the linked source, a refresh in progress.
    _cts.CancelThenDispose();
    _disposables.Dispose();
}

void DepartureAreaBoardingPresenter::Run() {
    if (_disposed) throw ObjectDisposed("DepartureAreaBoardingPresenter");
    // The view gets the product data before the loop asks it for product rows.
    if (auto* view = _view.Get()) view->Init(_productsData);
    Platform::EveryUpdate()
        .Subscribe([this](const std::int64_t&) {
            auto* view = _view.Get();
            if (!view) return;
            const auto* trigger = _productsLoadingTrigger.Get();
            view->SetHighlighted(trigger && trigger->HasEnteredObjects());
        })
        .AddTo(_disposables);
    Forget(RowsLoopAsync(_cts.Token()));
}

void DepartureAreaBoardingPresenter::SetShowing(bool isShowing, bool animated) {
    if (auto* view = _view.Get()) view->SetShowing(isShowing, animated);
}

void DepartureAreaBoardingPresenter::ShowRows(CompositeDisposable& rowSubscriptions) {
    auto* view = _view.Get();
    if (!view) return;
    // Targets are frozen until the next refresh; counts update live.
    if (auto* seats = view->SeatsConditionView()) {
        // If the target was 5 at the last refresh and the live state moves to 3 of 6, the row
        // shows 3 of 5 until the next refresh.
        const int frozenTarget = _reservedSeatConditionStateProp.Value().TargetValue();
        Handle<DepartureAreaConditionView> seatsHandle(seats);
        _reservedSeatConditionStateProp
            .Subscribe([seatsHandle, frozenTarget](const DepartureConditionState& state) {
                if (auto* v = seatsHandle.Get()) v->SetState(state.WithTargetValue(frozenTarget));
            })
            .AddTo(rowSubscriptions);
    }
    const auto& rows = view->ResetProductConditionViews(_storage->GetProductPersistenceIdsProp().Value());
    for (const auto& [id, rowHandle] : rows) {
        auto state = _storage->GetConditionStateProp(id);
        const int frozenTarget = state.Value().TargetValue();
        // The callback holds a handle, not a pointer, and tests it each time, because a row's view
        // can go away while the state still changes.
        state.Subscribe([rowHandle = rowHandle, frozenTarget](const DepartureConditionState& s) {
                 if (auto* v = rowHandle.Get()) v->SetState(s.WithTargetValue(frozenTarget));
             })
            .AddTo(rowSubscriptions);
    }
}

Task<> DepartureAreaBoardingPresenter::RowsLoopAsync(CancellationToken ct) {
    while (true) {
        // Each pass has its own set of subscriptions, whose scope ends before the next pass binds
        // new rows.
        CompositeDisposable rowSubscriptions;
        ShowRows(rowSubscriptions);
        // Cancellation leaves the endless loop by an exception from this wait.
        co_await FirstAsync(_refreshSubject.AsObservable(), ct);
    }
}

Task<> DepartureAreaBoardingPresenter::RaiseRefreshAfterDelayAsync(CancellationToken ct) {
    co_await Delay(RowsRefreshDelay, ct);
    // If the delay is cancelled this line is not reached, and the rows keep their old targets.
    _refreshSubject.OnNext(Unit{});
}

Task<> DepartureAreaBoardingPresenter::RefreshAsync(CancellationToken ct) {
    if (_disposed) throw ObjectDisposed("DepartureAreaBoardingPresenter");
    // Either the caller's token or Dispose can stop the refresh.
    auto linked = CancellationTokenSource::CreateLinked({ct, _cts.Token()});
    const CancellationToken token = linked->Token();
    auto* view = _view.Get();
    if (!view) throw InvalidOperation("The board's view is gone");
    Task<> fx = view->PlayRefreshFxAsync(token);
    Task<> rows = RaiseRefreshAfterDelayAsync(token);
    // The delay runs alongside the effect, not after it: with a 1 s effect the rows change at 0.3
    // s and the refresh completes at 1 s.
    co_await WhenAll(std::move(fx), std::move(rows));
    linked->Dispose();
}

} // namespace Brackwell::Dockmere::Level::Departures
