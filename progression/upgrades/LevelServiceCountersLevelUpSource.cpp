/*
 * Turns the level's product exchangers into records that a caller can use without knowing the
 * exchanger types. Each call builds a new list, but the functions in a record look up their
 * exchanger or view only when called, so a record may outlive its counter.
 */
#include "progression/upgrades/LevelServiceCountersLevelUpSource.hpp"

#include "level/exchangers/ProductExchanger.hpp"
#include "level/exchangers/ProductExchangerView.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Progression {

LevelServiceCountersLevelUpSource::LevelServiceCountersLevelUpSource(std::shared_ptr<Level::ILevelService> levelService)
    : _levelService(std::move(levelService)) {
    if (!_levelService) throw Platform::ArgumentNull("levelService");
}

std::vector<ServiceCounterLevelUp> LevelServiceCountersLevelUpSource::GetServiceCounters() {
    std::vector<ServiceCounterLevelUp> counters;
    for (Level::ProductExchanger* exchanger : _levelService->Get<Level::ProductExchanger>()) {
        if (!exchanger) continue;
        Level::ProductExchangerView& view = exchanger->View();
        ServiceCounterLevelUp counter;
        counter.CameraTarget = Platform::Handle<Platform::GameObject>(view.CameraTargetingTransform().GetGameObject());
        // Position is read once, here; a counter that moves later keeps this x in the record.
        counter.WorldX = view.GetTransform().Position().x;
        // Captures a handle, not the raw pointer, so a destroyed exchanger gives 0 instead of a
        // dangling access.
        counter.CurrentServiceDuration = [desk = Platform::Handle<Level::ProductExchanger>(exchanger)] {
            auto* d = desk.Get();
            return d ? d->GetCurrentServiceDuration() : 0.0f;
        };
        counter.PlayLevelUpAsync = [look = Platform::Handle<Level::ProductExchangerView>(&view)](
                                       float duration, Platform::CancellationToken ct) -> Platform::Task<> {
            auto* v = look.Get();
            // A vanished view counts as a finished level-up, so a caller awaiting it simply goes
            // on.
            if (!v) return Platform::CompletedTask();
            return v->PlayLevelUpAsync(duration, ct);
        };
        counters.push_back(std::move(counter));
    }
    return counters;
}

} // namespace Brackwell::Dockmere::Progression
