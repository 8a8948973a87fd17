// The badge over a departure area that says an upgrade can be bought now:
// its activation root is shown or hidden by its presenter; while shown, the
// scale root bounces a few times, rests, and bounces again.
// Content: "ActivationRoot", "ScaleRoot" (refs, required), "BouncePower"
// (>= 0), "BounceDuration" (s, > 0), "BounceEase", "BounceCountPerLoop"
// (>= 1), "LoopsInterval" (s, >= 0).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tween/Ease.hpp"

namespace Brackwell::Dockmere::Level {

class DepartureAreaUpgradeNotificationView : public Platform::ComponentBase<DepartureAreaUpgradeNotificationView> {
public:
    void SetActive(bool isActive);
    bool IsShown() const;
    void Start() override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::GameObject> _activationRoot;
    Platform::Handle<Platform::GameObject> _scaleRoot;
    float _bouncePower = 0.2f;
    float _bounceDuration = 0.3f;
    Platform::Ease _bounceEase = Platform::Ease::OutQuad;
    int _bounceCountPerLoop = 2;
    float _loopsInterval = 1.0f;
};

} // namespace Brackwell::Dockmere::Level
