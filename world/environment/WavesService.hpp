// Places the water view under its root at start-up and, for a view that
// generates its mesh, gives it the grid and the wave sampler and makes the
// water a trigger volume over the grid's bounds. Also answers where the
// water's surface is at a point now.
#pragma once

#include <optional>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "world/environment/IWavesService.hpp"
#include "world/environment/WaveSampler.hpp"
#include "world/environment/WavesServiceArgs.hpp"
#include "world/environment/WavesView.hpp"

namespace Brackwell::Dockmere {

class WavesService : public IWavesService, public Platform::IDisposable {
public:
    explicit WavesService(WavesServiceArgs args);
    DOCKMERE_INJECT(WavesService, WavesServiceArgs)

    // Throws InvalidOperation when called twice or after Dispose, and
    // ArgumentNull when the template's root carries no WavesView or the root
    // is gone.
    void Init() override;
    void Run() override;
    // Stops the view's waves; the view itself lives with the scene.
    void Dispose() override;

    // The placed view, or null before Init.
    WavesView* View() const { return _wavesView.Get(); }
    // The sampler the view's waves follow (valid after Init).
    const WaveSampler& Sampler() const { return _sampler; }

    // The placed view's world position. Throws InvalidOperation before Init.
    Platform::Vector3 GetWaterPosition() const;
    // (x, wave height, z) of a world position, at the current game time.
    Platform::Vector3 GetPositionOnWater(const Platform::Vector3& worldPosition) const;
    float GetWaveHeight(const Platform::Vector3& position) const;

private:
    WavesView& PlacedView() const;

    WavesServiceArgs _args;
    Platform::Handle<WavesView> _wavesView;
    WaveSampler _sampler;
    bool _initialised = false;
    bool _disposed = false;
};

} // namespace Brackwell::Dockmere
