// The component on every pooled effect template: the particle system it plays
// ("Root", in the template) and how long one play lasts before the effect goes
// back to its pool ("Duration", seconds).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/particles/ParticleSystem.hpp"

namespace Brackwell::Brinewisp::Vfx {

class Vfx : public Platform::ComponentBase<Vfx> {
public:
    template <class V>
    void Fields(V& v);

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    Platform::ParticleSystem* Root() const { return _root.Get(); }

    // Restarts the root system from the beginning.
    void Play();
    void Stop();

private:
    Platform::Handle<Platform::ParticleSystem> _root;
    float _duration = 1;
};

} // namespace Brackwell::Brinewisp::Vfx
