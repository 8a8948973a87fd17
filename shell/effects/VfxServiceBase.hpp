// Plays pooled effects by id: at a pose, or once (returned to the pool after
// the effect's duration) at a pose or at an anchor after a delay. One-time
// plays belong to the service's scope: when it is disposed (its scene is
// gone) the plays still waiting end without touching the pool.
#pragma once

#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/effects/VfxId.hpp"
#include "shell/effects/VfxPool.hpp"

namespace Brackwell::Brinewisp::Vfx {

class VfxServiceBase : public Platform::IDisposable {
public:
    explicit VfxServiceBase(Platform::Handle<VfxPool> pool) : _pool(std::move(pool)) {}
    ~VfxServiceBase() override;
    VfxServiceBase(const VfxServiceBase&) = delete;
    VfxServiceBase& operator=(const VfxServiceBase&) = delete;

    // An active instance of the id's effect at the world pose, playing.
    // Throws Exception "No vfx with id {0}" when the pool has no binding for
    // it, and "No vfx component on {0} with id {1}" when the instance lacks a
    // Vfx (the instance goes back to the pool first); ObjectDisposed once the
    // pool is gone.
    Platform::GameObject& Play(const VfxIdRef& id, const Platform::Vector3& position,
                               const Platform::Quaternion& rotation);
    // Stops the effect and returns it to the id's pool.
    void Stop(const VfxIdRef& id, Platform::GameObject& vfxGo);

    // Play, wait the effect's duration (game time), Stop.
    Platform::Task<> PlayOnceAsync(VfxIdRef id, Platform::Vector3 position, Platform::Quaternion rotation);
    // Wait delay seconds (game time), Play at the anchor's world pose of that
    // moment, wait the duration, Stop. Nothing plays if the anchor is gone by then.
    Platform::Task<> PlayOnceAsync(VfxIdRef id, Platform::Transform& anchor, float delay);

    // Ends the one-time plays still waiting.
    void Dispose() override;

private:
    Platform::Task<> FinishOnceAsync(VfxIdRef id, Platform::Handle<Platform::GameObject> vfxGo, float duration,
                                     Platform::CancellationToken token);

    Platform::Handle<VfxPool> _pool;
    Platform::CancellationTokenSource _lifetime;
};

} // namespace Brackwell::Brinewisp::Vfx
