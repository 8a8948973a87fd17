// Keeps the audio listener where the camera's view meets the ground: every
// late update (after the brain has placed the camera) it casts the camera's
// forward ray against the ground plane y = 0 and puts the listener that far
// along the camera's forward axis, or the fallback distance when the ray
// misses (0: at the camera). Without a listener the position is still kept.
#pragma once

#include <memory>

#include "platform/audio/AudioListener.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Cameras {

class AudioListenerPositioner : public Platform::ComponentBase<AudioListenerPositioner> {
public:
    const std::shared_ptr<Platform::AudioListener>& Listener() const { return _listener; }
    float FallbackDistance() const { return _fallbackDistance; }

    // The position of the last update.
    const Platform::Vector3& ListenerPosition() const { return _position; }

    void LateUpdate() override;

    template <class V>
    void Fields(V& v) {
        v.Field("Camera", _camera).Field("FallbackDistance", _fallbackDistance).Field("Listener", _listener);
    }

private:
    std::shared_ptr<Platform::AudioListener> _listener;
    Platform::Handle<Platform::GameObject> _camera;
    float _fallbackDistance = 0.0f;
    Platform::Vector3 _position{0.0f};
};

} // namespace Brackwell::Cameras
