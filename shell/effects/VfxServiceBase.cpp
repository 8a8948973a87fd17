/*
 * Takes effect instances from the pool, poses and plays them, and returns them when stopped. A
 * one-time play goes through Play, waits out the effect's duration in FinishOnceAsync and ends in
 * Stop. The waits share one cancellation source, which Dispose cancels, so a cancelled wait
 * returns without reaching the pool.
 */
#include "shell/effects/VfxServiceBase.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/tasks/Waits.hpp"
#include "shell/effects/Vfx.hpp"
#include "shell/pools/PoolKeyTraits.hpp"

namespace Brackwell::Brinewisp::Vfx {

using Platform::GameObject;

namespace {

std::string IdText(const VfxIdRef& id) { return Utils::Pools::PoolKeyTraits<VfxIdRef>::ToText(id); }

float DurationOf(const GameObject& vfxGo) {
    const Vfx* vfx = vfxGo.GetComponent<Vfx>();
    return vfx ? vfx->Duration() : 0.0f;
}

} // namespace

VfxServiceBase::~VfxServiceBase() { Dispose(); }

void VfxServiceBase::Dispose() {
    // The guard lets the destructor call Dispose again after the container has already done so.
    if (!_lifetime.IsDisposed()) _lifetime.CancelThenDispose();
}

GameObject& VfxServiceBase::Play(const VfxIdRef& id, const Platform::Vector3& position,
                                 const Platform::Quaternion& rotation) {
    VfxPool* pool = _pool.Get();
    if (!pool) throw Platform::ObjectDisposed("The effects pool no longer exists");
    GameObject* vfxGo = nullptr;
    try {
        // Only a missing key is turned into the id message; other exceptions pass through
        // unchanged.
        vfxGo = &pool->Get(id).Pop(true);
    } catch (const Platform::KeyNotFound&) {
        throw Platform::Exception("No vfx with id " + IdText(id));
    }
    vfxGo->GetTransform().SetPosition(position);
    vfxGo->GetTransform().SetRotation(rotation);
    Vfx* vfx = vfxGo->GetComponent<Vfx>();
    if (!vfx) {
        // The name is copied before the push, since the message is built after the instance has
        // gone back to the pool.
        const std::string name = vfxGo->Name();
        pool->Get(id).Push(*vfxGo);
        throw Platform::Exception("No vfx component on " + name + " with id " + IdText(id));
    }
    vfx->Play();
    return *vfxGo;
}

void VfxServiceBase::Stop(const VfxIdRef& id, GameObject& vfxGo) {
    // The effect is stopped before the pool is looked up, so it ends even when the lookup then
    // throws.
    if (Vfx* vfx = vfxGo.GetComponent<Vfx>()) vfx->Stop();
    VfxPool* pool = _pool.Get();
    if (!pool) throw Platform::ObjectDisposed("The effects pool no longer exists");
    pool->Get(id).Push(vfxGo);
}

// Not a coroutine itself: the effect starts before the call returns, and an exception from Play
// reaches the caller directly instead of through the task.
Platform::Task<> VfxServiceBase::PlayOnceAsync(VfxIdRef id, Platform::Vector3 position, Platform::Quaternion rotation) {
    if (_lifetime.IsDisposed()) return Platform::CompletedTask();
    GameObject& vfxGo = Play(id, position, rotation);
    return FinishOnceAsync(std::move(id), Platform::Handle<GameObject>(vfxGo), DurationOf(vfxGo), _lifetime.Token());
}

Platform::Task<> VfxServiceBase::PlayOnceAsync(VfxIdRef id, Platform::Transform& anchor, float delay) {
    if (_lifetime.IsDisposed()) co_return;
    Platform::CancellationToken token = _lifetime.Token();
    // The anchor came by reference and may be destroyed during the delay, so only a handle to it
    // is kept across the wait.
    Platform::Handle<GameObject> anchorObject(anchor.GetGameObject());
    try {
        co_await Platform::Delay(static_cast<double>(delay), token);
    } catch (const Platform::OperationCanceled&) {
        co_return;
    }
    GameObject* anchorNow = anchorObject.Get();
    if (!anchorNow) co_return;
    GameObject& vfxGo = Play(id, anchorNow->GetTransform().Position(), anchorNow->GetTransform().Rotation());
    Platform::Task<> finish = FinishOnceAsync(id, Platform::Handle<GameObject>(vfxGo), DurationOf(vfxGo), token);
    co_await finish;
}

Platform::Task<> VfxServiceBase::FinishOnceAsync(VfxIdRef id, Platform::Handle<GameObject> vfxGo, float duration,
                                                 Platform::CancellationToken token) {
    try {
        co_await Platform::Delay(static_cast<double>(duration), token);
    } catch (const Platform::OperationCanceled&) {
        // The scope that started the play has ended; its pool goes with it.
        co_return;
    }
    GameObject* live = vfxGo.Get();
    // Either object may have been destroyed during the wait. Stop throws without a pool, so the
    // play ends quietly here instead.
    if (!live || !_pool.IsAlive()) co_return;
    Stop(id, *live);
}

} // namespace Brackwell::Brinewisp::Vfx
