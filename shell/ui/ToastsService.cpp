/*
 * Pops toasts from two pools, places and starts them, and sees to their return. Run makes one
 * subject per pool, keyed by the pool's address, and subscribes a delayed push to it. The show
 * methods find that subject through PushSubject and emit the popped object into it once it is
 * showing. The subscriptions live in _disposable, which Dispose and the destructor end.
 */
#include "shell/ui/ToastsService.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/rx/Observable.hpp"
#include "shell/pools/ObjectPoolExtension.hpp"
#include "shell/ui/ConsumableToast.hpp"
#include "shell/ui/TextToast.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;
using Utils::Pools::IObjectPool;

namespace {

// Turns a pool handle into a reference; an empty handle gives ObjectDisposed with the field's
// name, not a null access further on.
IObjectPool& PoolOf(const Handle<Utils::Pools::ObjectPoolBehaviour>& pool, const char* name) {
    auto* behaviour = pool.Get();
    if (!behaviour) throw ObjectDisposed(std::string("ToastsService.") + name);
    return *behaviour;
}

} // namespace

ToastsService::ToastsService(ToastsServiceArgs args, std::shared_ptr<const Products::ProductsData> consumablesData,
                             std::shared_ptr<IGameCameraProvider> cameraProvider)
    : _args(std::move(args)), _consumablesData(std::move(consumablesData)) {
    // Kept as a handle, so PlaceToast can test whether the camera still exists; the provider
    // itself is not kept.
    _gameCameraTransform = Handle<GameObject>(cameraProvider->GameCameraTransform().GetGameObject());
}

ToastsService::~ToastsService() { Dispose(); }

void ToastsService::Run() {
    // Dispose leaves the subjects in the map, so a second Run is refused even after it.
    if (!_toastPushSubjects.empty()) throw InvalidOperation("ToastsService.Run was already called");
    for (auto [pool, name] : {std::pair{&_args.ConsumableToastsPool, "ConsumableToastsPool"},
                              std::pair{&_args.TextToastsPool, "TextToastsPool"}}) {
        IObjectPool& target = PoolOf(*pool, name);
        auto& subject = _toastPushSubjects[&target];
        Handle<Utils::Pools::ObjectPoolBehaviour> poolHandle = *pool;
        // Each emission is delayed by itself: toasts shown at 0 s and 0.5 s go back at 2 s and 2.5
        // s.
        _disposable.Add(Observable<Handle<GameObject>>(subject)
                            .Delay(ToastLifetimeSeconds)
                            .Subscribe([poolHandle](const Handle<GameObject>& toast) {
                                // Pool and toast are looked up only now, after the delay, as
                                // either may have been destroyed meanwhile; the push is then
                                // skipped.
                                auto* behaviour = poolHandle.Get();
                                GameObject* object = toast.Get();
                                if (behaviour && object) behaviour->Push(*object);
                            }));
    }
}

Subject<Handle<GameObject>>& ToastsService::PushSubject(IObjectPool& pool) {
    auto it = _toastPushSubjects.find(&pool);
    if (it == _toastPushSubjects.end())
        throw InvalidOperation("ToastsService.Run must come before the first toast is shown");
    return it->second;
}

void ToastsService::ShowTextToast(const Vector3& position, std::string text) {
    IObjectPool& pool = PoolOf(_args.TextToastsPool, "TextToastsPool");
    // Looked up before the pop, so a call made before Run throws while the pool is still
    // untouched.
    auto& returns = PushSubject(pool);
    TextToast& toast = Utils::Pools::ObjectPoolExtension::PopWithComponent<TextToast>(pool, true);
    PlaceToast(toast.GetGameObject().GetTransform(), position);
    toast.SetText(std::move(text));
    toast.Show();
    returns.OnNext(Handle<GameObject>(&toast.GetGameObject()));
}

void ToastsService::ShowConsumableToast(const ConsumableToastArgs& args) {
    if (!args.PersistenceId) throw ArgumentNull("args.PersistenceId");
    IObjectPool& pool = PoolOf(_args.ConsumableToastsPool, "ConsumableToastsPool");
    auto& returns = PushSubject(pool);
    ConsumableToast& toast = Utils::Pools::ObjectPoolExtension::PopWithComponent<ConsumableToast>(pool, true);
    // A toast that fails here is pushed back directly and does not reach the return stream, so it
    // is not pushed a second time after the delay.
    try {
        PlaceToast(toast.GetGameObject().GetTransform(), args.WorldPoint);
        toast.SetIconSprite(_consumablesData->Get(*args.PersistenceId).Icon());
    } catch (...) {
        // Not shown, so not left out of the pool.
        pool.Push(toast.GetGameObject());
        throw;
    }
    toast.SetAmount(args.Amount);
    toast.Show();
    returns.OnNext(Handle<GameObject>(&toast.GetGameObject()));
}

void ToastsService::PlaceToast(Transform& transform, const Vector3& position) {
    // The parent is set first, so that the position and rotation written next hold under it.
    // Without a camera the rotation is left alone.
    if (GameObject* parent = _args.ToastsParent.Get()) transform.GetGameObject().SetParent(parent, true);
    transform.SetPosition(position);
    if (GameObject* camera = _gameCameraTransform.Get()) transform.SetRotation(camera->GetTransform().Rotation());
}

void ToastsService::Dispose() { _disposable.Dispose(); }

} // namespace Brackwell::Dockmere::Ui
