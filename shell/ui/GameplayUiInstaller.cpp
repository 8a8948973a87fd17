#include "shell/ui/GameplayUiInstaller.hpp"

#include "platform/core/CloneContext.hpp"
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

void GameplayUiInstaller::SetFields(Handle<GameplayScreen> screen, ToastsServiceArgs toasts) {
    _screen = std::move(screen);
    _toasts = std::move(toasts);
}

void GameplayUiInstaller::InstallBindings(Container& container) {
    container.Bind<GameplayScreenPresenter>().ToSelfAnd<IDisposable>().AsSingle().WithArguments(_screen);
    container.Bind<CommonProductCounterPresenterFactory>().ToSelf().AsSingle();
    container.Bind<SceneGameCameraProvider>().To<IGameCameraProvider>().AsSingle();
    container.Bind<ToastsService>().ToSelfAnd<IDisposable>().AsSingle().WithArguments(_toasts);
}

void GameplayUiInstaller::ReadFields(FieldReader& reader) {
    reader.Required("_screen", _screen).Required("_toasts", _toasts);
}

void GameplayUiInstaller::RemapHandles(CloneContext& context) {
    context.RemapInPlace(_screen);
    context.RemapInPlace(_toasts.ToastsParent);
    context.RemapInPlace(_toasts.ConsumableToastsPool);
    context.RemapInPlace(_toasts.TextToastsPool);
}

} // namespace Brackwell::Dockmere::Ui
