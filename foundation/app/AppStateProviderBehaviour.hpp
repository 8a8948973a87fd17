// The scene component that turns the engine's app callbacks (pause, focus,
// quit, per-frame update) into the four provider events services subscribe to.
#pragma once

#include "foundation/app/IAppFocusStateProvider.hpp"
#include "foundation/app/IAppPauseStateProvider.hpp"
#include "foundation/app/IAppQuitProvider.hpp"
#include "foundation/app/IGameLoopUpdateProvider.hpp"
#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Utils::App {

class AppStateProviderBehaviour : public Platform::ComponentBase<AppStateProviderBehaviour>,
                                  public IAppPauseStateProvider,
                                  public IAppFocusStateProvider,
                                  public IAppQuitProvider,
                                  public IGameLoopUpdateProvider {
public:
    AppStateProviderBehaviour() = default;
    // A copy starts with no handlers: subscriptions belong to the original.
    AppStateProviderBehaviour(const AppStateProviderBehaviour& other) : ComponentBase(other) {}

    Platform::Event<bool>& AppPause() override { return _appPause; }
    Platform::Event<bool>& AppFocus() override { return _appFocus; }
    Platform::Event<>& AppQuit() override { return _appQuit; }
    Platform::Event<>& Updated() override { return _updated; }

    void OnAppPause(bool paused) override { _appPause.Raise(paused); }
    void OnAppFocus(bool focused) override { _appFocus.Raise(focused); }
    void OnAppQuit() override { _appQuit.Raise(); }
    void Update() override { _updated.Raise(); }

private:
    Platform::Event<bool> _appPause;
    Platform::Event<bool> _appFocus;
    Platform::Event<> _appQuit;
    Platform::Event<> _updated;
};

} // namespace Brackwell::Utils::App
