// The gameplay scene's user-interface bindings: the heads-up display's
// presenter with its screen, the currency counter factory, and the toasts
// service with the scene's toast places. Until the world layer binds its own
// camera provider, the toasts face the scene's GameCamera.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "shell/ui/GameplayScreen.hpp"
#include "shell/ui/ToastsServiceArgs.hpp"

namespace Brackwell::Dockmere::Ui {

class GameplayUiInstaller : public Platform::ComponentBase<GameplayUiInstaller>, public Platform::IInstaller {
public:
    // GameplayScreenPresenter (itself and disposable, given the screen),
    // CommonProductCounterPresenterFactory (itself), ToastsService (itself
    // and disposable, given the toast places) and the scene camera provider,
    // each single.
    void InstallBindings(Platform::Container& container) override;

    // The screen and the toast places are required.
    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<GameplayScreen> _screen;
    ToastsServiceArgs _toasts;
};

} // namespace Brackwell::Dockmere::Ui
