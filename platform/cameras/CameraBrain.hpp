// The camera brain: picks the live virtual camera (highest priority among the
// active ones, ties to the most recently activated), blends or cuts to it on
// game time, and writes the resulting pose to its own object, which is the
// game camera the front end draws from (the lens to a GameCamera there,
// while it has a live camera). It evaluates in the late update and
// on ManualUpdate, which applies changes at once without advancing time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/cameras/CameraBlend.hpp"
#include "platform/cameras/CameraBlendDefinition.hpp"
#include "platform/cameras/CameraPose.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class VirtualCamera;

class CameraBrain : public ComponentBase<CameraBrain> {
public:
    // Chooses the blend for a change of live camera; `from` is null when the
    // previous live camera is gone.
    using BlendHook = std::function<CameraBlendDefinition(const VirtualCamera* from, const VirtualCamera& to,
                                                          const CameraBlendDefinition& defaultBlend)>;

    CameraBrain() = default;
    // A copy keeps the settings, not the cameras or blend of the original.
    CameraBrain(const CameraBrain& other);

    const CameraBlendDefinition& DefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(CameraBlendDefinition blend) { _defaultBlend = std::move(blend); }

    // Replaces any installed hook; disposing the handle removes this hook if
    // it is still the installed one.
    [[nodiscard]] Disposable InstallBlendHook(BlendHook hook);

    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blend != nullptr; }
    // The running blend, or null.
    const CameraBlend* ActiveBlend() const { return _blend.get(); }
    const CameraPose& OutputPose() const { return _output; }

    void ManualUpdate() { Evaluate(0.0f); }

    // Called by a virtual camera when it is enabled.
    void NoteActivated(VirtualCamera& camera);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    // Content field "DefaultBlendTime" (seconds, 0 or more; 0 cuts).
    template <class V>
    void Fields(V& v);

private:
    struct Entry {
        Handle<VirtualCamera> Camera;
        std::uint64_t Activation;
    };

    void Evaluate(float deltaTime);
    VirtualCamera* PickLive();
    CameraBlendDefinition BlendFor(VirtualCamera* from, VirtualCamera& to);

    CameraBlendDefinition _defaultBlend;
    std::shared_ptr<BlendHook> _hook;
    std::vector<Entry> _cameras;
    std::uint64_t _activations = 0;
    Handle<VirtualCamera> _live;
    std::shared_ptr<CameraBlend> _blend;
    CameraPose _output;
};

} // namespace Brackwell::Platform
