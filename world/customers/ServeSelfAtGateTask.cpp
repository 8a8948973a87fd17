/*
 * Serves a passenger at the gate by pairing a timer with a per-frame progress feed, both kept in
 * _reservingSeat. That set being non-empty is what marks a service as running, so OnUpdate starts
 * one only when it is empty. When the timer fires it tries for the seat; success is left in Status
 * for OnUpdate to return, while a failed try empties the set so that service can start over.
 */
#include "world/customers/ServeSelfAtGateTask.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/RecordRegistry.hpp"
#include "world/stacking/ItemsStackExtension.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, ServeSelfAtGateTask, "ServeSelfAtGateTask");

void ServeSelfAtGateTask::OnAfterStart() {
    // A Success left from an earlier run would make OnUpdate return at once without serving.
    Status = Platform::TaskStatus::Running;
    ClearReservation();
}

Platform::TaskStatus ServeSelfAtGateTask::OnUpdate() {
    if (Status == Platform::TaskStatus::Success) return Status;
    IDepartureAreaTarget* area = Blackboard().DepartureAreaTarget.Get();
    if (!area) return Platform::TaskStatus::Failure;
    if (!IsReservingSeat() && area->CanReserveSeat()) StartReservation(*area);
    return Status;
}

void ServeSelfAtGateTask::StartReservation(IDepartureAreaTarget& area) {
    const float duration = area.GetGateServiceDuration();
    Platform::Handle<IDepartureAreaTarget> target(area);
    // The task's own members: both subscriptions end with the task's run
    // (and so with the passenger, whose tree ends when it is disabled).
    _reservingSeat.Add(Platform::Timer(duration > 0 ? duration : 0.0).Subscribe([this, target](const std::int64_t&) {
        IDepartureAreaTarget* gate = target.Get();
        const bool reserved = gate && gate->TryReserveSeat();
        // The seat went meanwhile: wait at the head and be served again.
        if (reserved) Status = Platform::TaskStatus::Success;
        ClearReservation();
    }));
    // Progress per second: a 4 s service gives 0.25, so a 0.5 s frame adds 0.125. A duration of
    // zero or less uses 1 here and a zero timer above.
    const float step = duration > 0 ? 1.0f / duration : 1.0f;
    Platform::Engine* engine = &Character().GetEngine();
    _reservingSeat.Add(Platform::EveryUpdate().Subscribe([this, engine, step](const std::int64_t&) {
        _reserveSeatProgress->SetValue(_reserveSeatProgress->Value() + engine->GetTime().DeltaTime() * step);
    }));
}

void ServeSelfAtGateTask::ClearReservation() {
    _reservingSeat.Clear();
    _reserveSeatProgress->SetValue(0.0f);
}

void ServeSelfAtGateTask::OnBeforeEnd() {
    ItemsStacking::ItemsStackExtension::Clear(Character().ProductsStack());
    if (auto* queue = Blackboard().QueueTarget.Get()) queue->DequeuePlace();
    // Stops a pending timer, which could otherwise reserve a seat after the task has ended.
    ClearReservation();
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
