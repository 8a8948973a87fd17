// The reward burst: particles emitted at once, drawn toward an attraction
// target as their lives run out (content fields "ParticleSystem", "XzEase",
// "YEase" as curve keys, "RemainingLifetimeThreshold" > 0), with a stream
// that fires each time the system has stopped after the component was enabled.
//
// Attraction, in late update: a particle with remaining lifetime r moves a
// fraction e(t) of the way to the target, t = 1 - clamp01(r / threshold), e
// the XZ ease horizontally and the Y ease vertically; so it is left alone
// while r >= threshold and sits on the target when r reaches 0.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/tween/EaseCurve.hpp"

namespace Brackwell::Brinewisp::Vfx {

class VfxEarnProduct : public Platform::ComponentBase<VfxEarnProduct> {
public:
    VfxEarnProduct() = default;
    // A copy has its own, empty stop stream.
    VfxEarnProduct(const VfxEarnProduct& other);

    template <class V>
    void Fields(V& v);

    void Emit(int particlesAmount);
    // What the particles fly to as their lives run out (a reward's anchor).
    void SetAttractionTarget(Platform::Handle<Platform::GameObject> target) { _attractionTarget = std::move(target); }
    Platform::Observable<Platform::Unit> OnStopAsObservable() const { return _stopSubject; }

    void OnEnable() override { _isStopped = false; }
    void OnDisable() override { _isStopped = true; }
    void OnDestroy() override { _stopSubject.OnCompleted(); }
    void Update() override;
    void LateUpdate() override;

private:
    Platform::Handle<Platform::ParticleSystem> _particleSystem;
    Platform::EaseCurve _xzEase = Platform::EaseCurve::Linear();
    Platform::EaseCurve _yEase = Platform::EaseCurve::Linear();
    float _remainingLifetimeThreshold = 1;
    Platform::Handle<Platform::GameObject> _attractionTarget;
    bool _isStopped = false;
    Platform::Subject<Platform::Unit> _stopSubject;
};

} // namespace Brackwell::Brinewisp::Vfx
