/*
 * Runs one camera flight as a detached task launched from Start. The task checks the quest, waits
 * out the delay, places a temporary target object, queues it with the camera service, waits for
 * focus and holds. What it needs after the delay is copied into the coroutine beforehand, and a
 * scope guard ends the flight on normal return, exception and cancellation alike.
 */
#include "progression/quests/QuestRunningCameraMovePresenter.hpp"

#include "foundation/camera/CameraTargetingHandleAsyncExtension.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Waits.hpp"
#include "progression/quests/QuestView.hpp"

namespace Brackwell::Quests {

DOCKMERE_REGISTER(Component, QuestRunningCameraMovePresenter, "QuestRunningCameraMovePresenter");

template <class V>
void QuestRunningCameraMovePresenter::Fields(V& v) {
    v.Required("Quest", _quest).Field("MoveDelay", _moveDelay, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(QuestRunningCameraMovePresenter);

void QuestRunningCameraMovePresenter::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Scope().shared_from_this(), resolver.Resolve<::Brackwell::Cameras::ICameraTargetingService>());
}

void QuestRunningCameraMovePresenter::Start() {
    Platform::Forget(FlyAsync(Platform::Handle<QuestRunningCameraMovePresenter>(this), GetGameObject().DestroyToken()));
}

namespace {

// Hands the camera back and removes the target when the flight ends, however it ends.
struct FlightCleanup {
    std::unique_ptr<::Brackwell::Cameras::ICameraTargetingHandle> Focus;
    Platform::Handle<Platform::GameObject> Target;

    FlightCleanup() = default;
    FlightCleanup(const FlightCleanup&) = delete;
    FlightCleanup& operator=(const FlightCleanup&) = delete;
    // Finish comes before the destroy, so the focus is handed back before its target is removed.
    // Focus is still null if the flight ended before Enqueue returned.
    ~FlightCleanup() {
        if (Focus) Focus->Finish();
        if (Platform::GameObject* target = Target.Get(); target && !target->IsDestroyRequested()) Platform::Destroy(*target);
    }
};

} // namespace

Platform::Task<> QuestRunningCameraMovePresenter::FlyAsync(Platform::Handle<QuestRunningCameraMovePresenter> self,
                                                           Platform::CancellationToken ct) {
    QuestRunningCameraMovePresenter* presenter = self.Get();
    if (!presenter) co_return;
    QuestBase* quest = presenter->_quest.Get();
    if (!quest || !quest->MoveCameraOnStart() || quest->State() != QuestState::Running || !presenter->_cameras) co_return;
    // Copied out now because the presenter is not touched again once the delay has begun. The
    // container is held weakly, so a waiting flight does not keep the scope alive.
    auto cameras = presenter->_cameras;
    std::weak_ptr<Platform::Container> weakContainer = presenter->_container;
    Platform::Handle<QuestBase> questHandle(quest);
    if (presenter->_moveDelay > 0) co_await Platform::Delay(presenter->_moveDelay, ct);

    quest = questHandle.Get();
    if (!quest) co_return;
    // Made only after the delay, when there is something to undo; from here each exit runs its
    // destructor.
    FlightCleanup cleanup;
    auto container = weakContainer.lock();
    Platform::GameObject& target = QuestView::CreateCameraTarget(*quest, container.get(), "StartMoveCameraTarget");
    cleanup.Target = Platform::Handle<Platform::GameObject>(&target);
    // The offset is added to the quest's target position: a target at (10, 0, 5) with an offset of
    // (0, 2, 0) gives (10, 2, 5).
    target.GetTransform().SetPosition(target.GetTransform().Position() + quest->CameraOffset());
    cleanup.Focus = cameras->Enqueue(target.GetTransform());
    co_await ::Brackwell::Cameras::CameraTargetingHandleAsyncExtension::WaitForFocusAsync(*cleanup.Focus, ct);
    co_await Platform::Delay(HoldSeconds, ct);
}

} // namespace Brackwell::Quests
