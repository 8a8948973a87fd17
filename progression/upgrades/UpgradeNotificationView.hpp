// The "you can pay this" badge of a world upgrade spot: while its object is
// active the scale root bounces a few times, rests, and bounces again, for
// as long as the object lives.
// Content: "ScaleRoot" (ref, required), "BouncePower" (>= 0), "BounceDuration"
// (s, > 0), "BounceEase", "BounceCountPerLoop" (>= 1), "LoopsInterval" (s, >= 0).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Sequence.hpp"

namespace Brackwell::Brinewisp::Upgrades {

class UpgradeNotificationView : public Platform::ComponentBase<UpgradeNotificationView> {
public:
    void Start() override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::GameObject> _scaleRoot;
    float _bouncePower = 0.2f;
    float _bounceDuration = 0.3f;
    Platform::Ease _bounceEase = Platform::Ease::OutQuad;
    int _bounceCountPerLoop = 2;
    float _loopsInterval = 1.0f;
};

} // namespace Brackwell::Brinewisp::Upgrades
