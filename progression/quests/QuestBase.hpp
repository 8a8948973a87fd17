// The base of quest components: the presentation settings every quest kind
// carries (camera flights, the pointer and its offset) and the quest
// interface. Kinds derive as ComponentBase<Kind, QuestBase>.
// Content: "MoveCameraOnStart", "MoveCameraOnTap", "ShowIndicator",
// "ShowGroundMarker" (bools, off by default), "IndicatorOffset",
// "CameraOffset" ([x, y, z]).
#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "progression/quests/IQuest.hpp"

namespace Brackwell::Quests {

class QuestBase : public Platform::Component, public IQuest {
public:
    bool MoveCameraOnStart() const { return _moveCameraOnStart; }
    bool MoveCameraOnTap() const override { return _moveCameraOnTap; }
    bool ShowIndicator() const { return _showIndicator; }
    bool ShowGroundMarker() const { return _showGroundMarker; }
    const Platform::Vector3& IndicatorOffset() const { return _indicatorOffset; }
    const Platform::Vector3& CameraOffset() const { return _cameraOffset; }

    Platform::GameObject& QuestObject() const override { return GetGameObject(); }

    // Restores the quest from its container's saved record.
    virtual void Init(QuestState state, int amount) = 0;
    // When running: completes at once and, when rewarded automatically, rewards.
    virtual void ForceCompletionIfPossible() = 0;

    template <class V>
    void Fields(V& v) {
        v.Field("MoveCameraOnStart", _moveCameraOnStart)
            .Field("MoveCameraOnTap", _moveCameraOnTap)
            .Field("ShowIndicator", _showIndicator)
            .Field("ShowGroundMarker", _showGroundMarker)
            .Field("IndicatorOffset", _indicatorOffset)
            .Field("CameraOffset", _cameraOffset);
    }

protected:
    QuestBase() = default;
    QuestBase(const QuestBase& other) = default;

private:
    bool _moveCameraOnStart = false;
    bool _moveCameraOnTap = false;
    bool _showIndicator = false;
    bool _showGroundMarker = false;
    Platform::Vector3 _indicatorOffset{0.0f};
    Platform::Vector3 _cameraOffset{0.0f};
};

} // namespace Brackwell::Quests
