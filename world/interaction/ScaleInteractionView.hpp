// Pulses an object's scale while an interaction runs: SetInteracting(true)
// tweens the scale root to ScaleValue times the scale it had when this
// component woke, SetInteracting(false) back to that scale. Each call
// replaces the running tween, starting from the current scale; the tween
// dies with the root's object.
// Content: "ScaleRoot" ({"ref": ...}, required), "ScaleValue" (1.15),
// "Duration" (0.2 s), "EnableEase" ("OutBack"), "DisableEase" ("OutQuad").
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"

namespace Brackwell::Utils {

class ScaleInteractionView : public Platform::ComponentBase<ScaleInteractionView> {
public:
    void Awake() override;

    // Does nothing without a scale root.
    void SetInteracting(bool isInteracting);

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::GameObject> _scaleRoot;
    float _scaleValue = 1.15f;
    float _duration = 0.2f;
    Platform::Ease _enableEase = Platform::Ease::OutBack;
    Platform::Ease _disableEase = Platform::Ease::OutQuad;
    Platform::Vector3 _scaleRootLocalScaleBackup{1.0f};
};

} // namespace Brackwell::Utils
