// Shows the pooled world-space toasts: each is taken from its pool active,
// placed under the toasts parent facing the game camera as it is at that
// moment, shown, and pushed back into its pool 2 s of game time later
// whatever its animation is doing. Run makes the return streams, so it must
// come before the first toast; Dispose ends them (toasts already out stay out).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Disposable.hpp"
#include "platform/core/Math.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/rx/Subject.hpp"
#include "shell/products/ProductsData.hpp"
#include "shell/ui/ConsumableToastArgs.hpp"
#include "shell/ui/IGameCameraProvider.hpp"
#include "shell/ui/ToastsServiceArgs.hpp"

namespace Brackwell::Platform {
class Transform;
}

namespace Brackwell::Dockmere::Ui {

class ToastsService : public Platform::IDisposable {
public:
    static constexpr double ToastLifetimeSeconds = 2.0;

    // The camera's transform is taken here, once.
    ToastsService(ToastsServiceArgs args, std::shared_ptr<const Products::ProductsData> consumablesData,
                  std::shared_ptr<IGameCameraProvider> cameraProvider);
    DOCKMERE_INJECT(ToastsService, ToastsServiceArgs, std::shared_ptr<const Products::ProductsData>,
                    std::shared_ptr<IGameCameraProvider>)
    ~ToastsService() override;

    void Run();
    // Throw InvalidOperation before Run.
    void ShowTextToast(const Platform::Vector3& position, std::string text);
    // A product missing from the products data fails with its "Not found"
    // error; the toast popped for it goes back into its pool at once.
    void ShowConsumableToast(const ConsumableToastArgs& args);
    void PlaceToast(Platform::Transform& transform, const Platform::Vector3& position);
    void Dispose() override;

private:
    Platform::Subject<Platform::Handle<Platform::GameObject>>& PushSubject(Utils::Pools::IObjectPool& pool);

    Platform::CompositeDisposable _disposable;
    std::map<const Utils::Pools::IObjectPool*, Platform::Subject<Platform::Handle<Platform::GameObject>>> _toastPushSubjects;
    ToastsServiceArgs _args;
    std::shared_ptr<const Products::ProductsData> _consumablesData;
    Platform::Handle<Platform::GameObject> _gameCameraTransform;
};

} // namespace Brackwell::Dockmere::Ui
