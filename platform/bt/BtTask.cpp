/*
 * Drives the life of a task run: Tick starts an idle task, updates it and, on any result but
 * Running, passes it to End, which Abort shares. Hooks called here go through Guarded, which turns
 * an exception into a log entry and a false result. The _running flag decides whether a tick
 * starts a new run and whether an abort has anything to end.
 */
#include "platform/bt/BtTask.hpp"

#include <exception>
#include <typeinfo>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeName.hpp"

namespace Brackwell::Platform {

BtTask::~BtTask() = default;

// The tag is built only when a hook throws: ticks are hot.
template <class Fn>
bool BtTask::Guarded(Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ErrorGuard::LogException(TypeTag(), e);
    } catch (...) {
        ErrorGuard::LogUnknown(TypeTag());
    }
    return false;
}

TaskStatus BtTask::Tick() {
    if (!_running) {
        _running = true;
        if (!Guarded([this] { OnStart(); })) {
            // A run whose OnStart threw still gets its OnEnd, so the two hooks stay paired.
            End();
            return TaskStatus::Failure;
        }
    }
    TaskStatus status = TaskStatus::Failure;
    if (!Guarded([&] { status = OnUpdate(); })) status = TaskStatus::Failure;
    // An enum class variable can hold any int, for example 0 from a cast.
    if (status != TaskStatus::Running && status != TaskStatus::Success && status != TaskStatus::Failure) {
        Log::Error("[" + TypeTag() + "] OnUpdate returned " + std::to_string(static_cast<int>(status)) +
                   ", which is no task status; counted as a Failure");
        status = TaskStatus::Failure;
    }
    // A task that ended itself from inside its update (through an abort) stays ended.
    if (status != TaskStatus::Running && _running) End();
    return status;
}

void BtTask::Abort() {
    if (_running) End();
}

void BtTask::End() {
    // Sub-tasks a composite left running end before it does.
    for (const auto& child : Children()) {
        if (child) child->Abort();
    }
    // Cleared before OnEnd, so an Abort made from inside that hook finds the task idle and does
    // not end it twice.
    _running = false;
    Guarded([this] { OnEnd(); });
}

BehaviourTreeRunner& BtTask::Runner() const {
    BehaviourTreeRunner* runner = _runner.Get();
    if (!runner) throw InvalidOperation(TypeTag() + " is not bound to a behaviour-tree runner");
    return *runner;
}

GameObject& BtTask::Owner() const { return Runner().GetGameObject(); }

std::string BtTask::TypeTag() const { return ShortTypeName(typeid(*this)); }

} // namespace Brackwell::Platform
