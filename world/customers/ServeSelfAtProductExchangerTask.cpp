/*
 * Starts one exchange per task run and polls it to the end. OnUpdate waits for the counter,
 * launches a detached coroutine and then only watches the flag in the shared Run, which the
 * coroutine sets after its await. OnBeforeEnd cancels whatever is still going and clears the state
 * for the next run.
 */
#include "world/customers/ServeSelfAtProductExchangerTask.hpp"

#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/scene_io/RecordRegistry.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, ServeSelfAtProductExchangerTask, "ServeSelfAtProductExchangerTask");

namespace {

Platform::Task<> ExchangeAsync(Platform::Handle<IProductExchangerTarget> counter, Platform::Handle<CharacterBase> character,
                               Platform::CancellationToken ct, std::shared_ptr<Platform::ReactiveProperty<float>> progress,
                               std::shared_ptr<bool> completed) {
    IProductExchangerTarget* target = counter.Get();
    CharacterBase* passenger = character.Get();
    if (!target || !passenger) co_return;
    // The report and the exchange are named locals: g++ 12 mishandles
    // temporaries with destructors inside a co_await expression.
    IProductExchangerTarget::Progress report = [progress](float value) { progress->SetValue(value); };
    Platform::Task<> exchange = target->ExchangeAsync(*passenger, ct, std::move(report));
    co_await exchange;
    *completed = true;
}

} // namespace

void ServeSelfAtProductExchangerTask::OnAfterStart() {
    Status = Platform::TaskStatus::Running;
    _run.reset();
}

Platform::TaskStatus ServeSelfAtProductExchangerTask::OnUpdate() {
    // Success sticks until OnAfterStart sets Running again, so a finished task cannot start a
    // second exchange.
    if (Status == Platform::TaskStatus::Success) return Status;
    if (_run) {
        if (!_run->Completed) return Platform::TaskStatus::Running;
        return Status = Platform::TaskStatus::Success;
    }
    Platform::Handle<IProductExchangerTarget> counter = Blackboard().ProductExchangerTarget;
    if (!counter) return Status = Platform::TaskStatus::Failure;
    CharacterBase& character = Character();
    // No Run exists yet, so the question is asked again on each update until the counter agrees.
    if (!counter->CanExchange(character)) return Platform::TaskStatus::Running;

    _taskCts = Platform::CancellationTokenSource::CreateLinked({character.GetGameObject().DestroyToken()});
    _run = std::make_shared<Run>();
    // This pointer shares ownership of the whole Run while pointing at its flag. A coroutine that
    // outlives OnBeforeEnd therefore writes to its own old Run, not to freed memory or to the flag
    // of a later run.
    auto completed = std::shared_ptr<bool>(_run, &_run->Completed);
    Platform::Forget(ExchangeAsync(counter, Platform::Handle<CharacterBase>(character), _taskCts->Token(), _exchangeProgress, completed));
    // The exchange may finish inside the call above; checking here reports it without waiting for
    // another update.
    if (_run->Completed) return Status = Platform::TaskStatus::Success;
    return Platform::TaskStatus::Running;
}

void ServeSelfAtProductExchangerTask::OnBeforeEnd() {
    CustomerBlackboard& board = Blackboard();
    if (auto* queue = board.QueueTarget.Get()) queue->DequeuePlace();
    board.QueueTarget = nullptr;
    if (_taskCts) {
        _taskCts->Cancel();
        _taskCts.reset();
    }
    _run.reset();
    // The same progress object serves every run of this task, so it goes back to empty here.
    _exchangeProgress->SetValue(0.0f);
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
