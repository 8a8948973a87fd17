// Runs a departure area's board: the highlight follows whether anyone stands
// in the loading zone (checked every frame), and the rows show live counts
// against targets frozen at the last refresh. RefreshAsync plays the board's
// effect and, 0.3 s after it starts, rebuilds the rows with the new targets
// and products, so a change of conditions shows when the player is shown it.
#pragma once

#include <memory>

#include "level/departures/DepartureAreaBoardingView.hpp"
#include "level/departures/DepartureAreaProductConditionStatesStorage.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/products/ProductsData.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaBoardingPresenter : public Platform::IDisposable {
public:
    static constexpr float RowsRefreshDelay = 0.3f;

    DepartureAreaBoardingPresenter(Platform::Handle<DepartureAreaBoardingView> view,
                                   Platform::Handle<Gameplay::Triggers::CharacterTrigger> productsLoadingTrigger,
                                   Platform::ReadOnlyReactiveProperty<DepartureConditionState> reservedSeatConditionState,
                                   std::shared_ptr<const Products::ProductsData> productsData,
                                   std::shared_ptr<DepartureAreaProductConditionStatesStorage> storage);
    ~DepartureAreaBoardingPresenter() override;

    void Run();
    void SetShowing(bool isShowing, bool animated);
    // Cancelled by ct or by Dispose; the waits then end quietly for the caller
    // as OperationCanceled.
    Platform::Task<> RefreshAsync(Platform::CancellationToken ct);
    void Dispose() override;

private:
    Platform::Task<> RowsLoopAsync(Platform::CancellationToken ct);
    Platform::Task<> RaiseRefreshAfterDelayAsync(Platform::CancellationToken ct);
    void ShowRows(Platform::CompositeDisposable& rowSubscriptions);

    Platform::CancellationTokenSource _cts;
    Platform::Subject<Platform::Unit> _refreshSubject;
    Platform::Handle<DepartureAreaBoardingView> _view;
    std::shared_ptr<const Products::ProductsData> _productsData;
    Platform::Handle<Gameplay::Triggers::CharacterTrigger> _productsLoadingTrigger;
    Platform::ReadOnlyReactiveProperty<DepartureConditionState> _reservedSeatConditionStateProp;
    std::shared_ptr<DepartureAreaProductConditionStatesStorage> _storage;
    Platform::CompositeDisposable _disposables;
    bool _disposed = false;
};

} // namespace Brackwell::Dockmere::Level::Departures
