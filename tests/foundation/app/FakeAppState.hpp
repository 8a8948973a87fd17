// App-state events that tests raise by hand, with the clocks and preferences
// the app services read.
#pragma once

#include <memory>

#include "foundation/app/IAppFocusStateProvider.hpp"
#include "foundation/app/IAppPauseStateProvider.hpp"
#include "foundation/app/IAppQuitProvider.hpp"
#include "foundation/app/ManualGameClock.hpp"
#include "foundation/app/ManualWallClock.hpp"
#include "foundation/prefs/EnginePrefsService.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"

// One object serves as all three providers, so a service and its test can share a single pointer.
// The getters return references to the stored events, so what a test raises reaches the handlers a
// service subscribed.
class FakeAppState : public Brackwell::Utils::App::IAppPauseStateProvider,
                     public Brackwell::Utils::App::IAppFocusStateProvider,
                     public Brackwell::Utils::App::IAppQuitProvider {
public:
    Brackwell::Platform::Event<bool>& AppPause() override { return _pause; }
    Brackwell::Platform::Event<bool>& AppFocus() override { return _focus; }
    Brackwell::Platform::Event<>& AppQuit() override { return _quit; }

private:
    // Pause and focus carry the same type but are separate events: raising one does not raise the
    // other. True means paused here and focused in the next one.
    Brackwell::Platform::Event<bool> _pause;
    Brackwell::Platform::Event<bool> _focus;
    Brackwell::Platform::Event<> _quit;
};

// Member order matters, since Prefs is built from Store.
struct AppTestRig {
    std::shared_ptr<Brackwell::Platform::MemoryPrefsStore> Store = std::make_shared<Brackwell::Platform::MemoryPrefsStore>();
    std::shared_ptr<Brackwell::Utils::Prefs::EnginePrefsService> Prefs =
        std::make_shared<Brackwell::Utils::Prefs::EnginePrefsService>(Store);
    std::shared_ptr<FakeAppState> App = std::make_shared<FakeAppState>();
    // The two clocks are independent, so a test can let an hour pass outside while game time
    // hardly moves.
    std::shared_ptr<Brackwell::Utils::App::ManualWallClock> Wall = std::make_shared<Brackwell::Utils::App::ManualWallClock>();
    std::shared_ptr<Brackwell::Utils::App::ManualGameClock> Game = std::make_shared<Brackwell::Utils::App::ManualGameClock>();
};
