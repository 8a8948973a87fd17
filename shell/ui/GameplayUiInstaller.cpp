/*
 * Binds the gameplay scene's interface classes into its container, giving the presenter and the
 * toasts service this component's scene fields as extra arguments. Fields must have filled _screen
 * and _toasts before InstallBindings runs, because it passes them on there.
 */
#include "shell/ui/GameplayUiInstaller.hpp"

#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/ui/CommonProductCounterPresenterFactory.hpp"
#include "shell/ui/GameplayScreenPresenter.hpp"
#include "shell/ui/SceneGameCameraProvider.hpp"
#include "shell/ui/ToastsService.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, GameplayUiInstaller, "GameplayUiInstaller");

void GameplayUiInstaller::InstallBindings(Container& container) {
    container.Bind<GameplayScreenPresenter>().ToSelfAnd<IDisposable>().AsSingle().WithArguments(_screen);
    container.Bind<CommonProductCounterPresenterFactory>().ToSelf().AsSingle();
    // Bound to the interface alone, so users ask for IGameCameraProvider and another
    // implementation can take its place without changing them.
    container.Bind<SceneGameCameraProvider>().To<IGameCameraProvider>().AsSingle();
    container.Bind<ToastsService>().ToSelfAnd<IDisposable>().AsSingle().WithArguments(_toasts);
}

template <class V>
void GameplayUiInstaller::Fields(V& v) {
    v.Required("Screen", _screen).Required("Toasts", _toasts);
}

DOCKMERE_FIELDS(GameplayUiInstaller);

} // namespace Brackwell::Dockmere::Ui
