// One camera flight per start for a quest that is running when it starts and
// asks for one (MoveCameraOnStart): after MoveDelay seconds of game time the
// camera focus queue flies to the quest's target (plus CameraOffset), holds
// there 1 s and lets go. The focus is handed back and the camera target
// removed whatever ends the flight, the object's destruction included.
// Content: "Quest" ({"ref": ...}, required), "MoveDelay" (seconds, at least 0).
#pragma once

#include <memory>

#include "foundation/camera/ICameraTargetingService.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/quests/QuestBase.hpp"

namespace Brackwell::Quests {

class QuestRunningCameraMovePresenter : public Platform::ComponentBase<QuestRunningCameraMovePresenter>,
                                        public Platform::IInjectable {
public:
    static constexpr double HoldSeconds = 1.0;

    QuestRunningCameraMovePresenter() = default;
    QuestRunningCameraMovePresenter(const QuestRunningCameraMovePresenter& other)
        : ComponentBase(other), Platform::IInjectable(other), _quest(other._quest), _moveDelay(other._moveDelay) {}

    void Construct(std::shared_ptr<Platform::Container> container,
                   std::shared_ptr<::Brackwell::Cameras::ICameraTargetingService> cameras) {
        _container = container;
        _cameras = std::move(cameras);
    }
    void Construct(Platform::Resolver& resolver) override;
    void Start() override;

    template <class V>
    void Fields(V& v);

private:
    static Platform::Task<> FlyAsync(Platform::Handle<QuestRunningCameraMovePresenter> self, Platform::CancellationToken ct);

    Platform::Handle<QuestBase> _quest;
    float _moveDelay = 0;
    std::weak_ptr<Platform::Container> _container;
    std::shared_ptr<::Brackwell::Cameras::ICameraTargetingService> _cameras;
};

} // namespace Brackwell::Quests
