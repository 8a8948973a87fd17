/*
 * Takes the camera from one service counter to the next and waits for each level-up before moving
 * on. RunAsync collects the counters and hands them by value to the static VisitAsync. The
 * coroutine therefore owns the list and a share of the camera service while it is suspended, and
 * does not need the action object itself.
 */
#include "progression/upgrades/ExchangeServiceDurationUpgradeAction.hpp"

#include <algorithm>

#include "foundation/camera/CameraTargetingHandleAsyncExtension.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Progression {

ExchangeServiceDurationUpgradeAction::ExchangeServiceDurationUpgradeAction(
    Platform::IfBound<IServiceCountersLevelUpSource> counters,
    std::shared_ptr<Cameras::ICameraTargetingService> cameraTargeting)
    : _counters(std::move(counters)), _cameraTargeting(std::move(cameraTargeting)) {
    if (!_cameraTargeting) throw Platform::ArgumentNull("cameraTargeting");
}

Platform::Task<> ExchangeServiceDurationUpgradeAction::RunAsync(Platform::CancellationToken ct) {
    std::vector<ServiceCounterLevelUp> counters;
    // The source is an optional binding. Without it the list stays empty and the visit ends
    // without a focus.
    if (_counters) counters = _counters->GetServiceCounters();
    return VisitAsync(std::move(counters), _cameraTargeting, ct);
}

Platform::Task<> ExchangeServiceDurationUpgradeAction::VisitAsync(
    std::vector<ServiceCounterLevelUp> counters, std::shared_ptr<Cameras::ICameraTargetingService> cameraTargeting,
    Platform::CancellationToken ct) {
    // The stable sort keeps the source's order for equal positions: counters at x 4, 1 and 4 are
    // visited second, first, third.
    std::stable_sort(counters.begin(), counters.end(),
                     [](const ServiceCounterLevelUp& a, const ServiceCounterLevelUp& b) { return a.WorldX < b.WorldX; });
    for (const ServiceCounterLevelUp& counter : counters) {
        // A counter without a live camera target is skipped whole, its level-up included.
        Platform::GameObject* target = counter.CameraTarget.Get();
        if (!target) continue;
        // The handle finishes its focus when it goes out of scope, so the
        // camera is handed back on an error or a cancellation too.
        std::unique_ptr<Cameras::ICameraTargetingHandle> focus = cameraTargeting->Enqueue(target->GetTransform());
        auto focused = Cameras::CameraTargetingHandleAsyncExtension::WaitForFocusAsync(*focus, ct);
        co_await focused;
        // Read only after the focus wait, so the level-up gets the duration valid at that moment,
        // or 0 when no callback is set.
        const float duration = counter.CurrentServiceDuration ? counter.CurrentServiceDuration() : 0.0f;
        if (counter.PlayLevelUpAsync) {
            auto levelUp = counter.PlayLevelUpAsync(duration, ct);
            co_await levelUp;
        }
        focus->Finish();
    }
}

} // namespace Brackwell::Dockmere::Progression
