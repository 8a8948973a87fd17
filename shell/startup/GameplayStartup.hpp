// The entry point of the gameplay scene: once the scene's container is
// wired, it initialises and then runs the scene's services in one fixed
// order. Nothing is guarded: a call that throws ends Initialize there and
// the container logs it.
//
// The collaborator types come from a Services list so the order can be
// pinned against recording stand-ins; the game uses GameplayStartup.
#pragma once

#include <memory>

#include "foundation/sounds/SoundService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/tasks/Forget.hpp"
#include "shell/input/VibrationService.hpp"
#include "shell/startup/GameplayFlow.hpp"

namespace Brackwell::Dockmere::Startup {

template <class Services>
class BasicGameplayStartup : public Platform::IInitializable {
public:
    using SoundService = typename Services::SoundService;
    using VibrationService = typename Services::VibrationService;
    using GameplayFlow = typename Services::GameplayFlow;

    BasicGameplayStartup(std::shared_ptr<SoundService> soundService, std::shared_ptr<VibrationService> vibrationService,
                         std::shared_ptr<GameplayFlow> gameplayFlow)
        : _soundService(std::move(soundService)),
          _vibrationService(std::move(vibrationService)),
          _gameplayFlow(std::move(gameplayFlow)) {
        if (!_soundService) throw Platform::ArgumentNull("soundService");
        if (!_vibrationService) throw Platform::ArgumentNull("vibrationService");
        if (!_gameplayFlow) throw Platform::ArgumentNull("gameplayFlow");
    }

    static std::shared_ptr<BasicGameplayStartup> Create(Platform::Resolver& resolver) {
        auto soundService = resolver.Resolve<SoundService>();
        auto vibrationService = resolver.Resolve<VibrationService>();
        auto gameplayFlow = resolver.Resolve<GameplayFlow>();
        return std::make_shared<BasicGameplayStartup>(std::move(soundService), std::move(vibrationService),
                                                      std::move(gameplayFlow));
    }

    void Initialize() override {
        _soundService->Init();
        _vibrationService->Init();

        _soundService->Run();
        const auto& levelMusic = _soundService->Playlist().Level;
        if (!levelMusic) throw Platform::InvalidOperation("The playlist has no Level sound to start the level's music");
        _soundService->RequestSoundPlay(*levelMusic);
        _vibrationService->Run();

        Platform::Forget(_gameplayFlow->RunAsync());
    }

private:
    std::shared_ptr<SoundService> _soundService;
    std::shared_ptr<VibrationService> _vibrationService;
    std::shared_ptr<GameplayFlow> _gameplayFlow;
};

struct GameplayStartupServices {
    using SoundService = Utils::Sounds::SoundService;
    using VibrationService = Input::VibrationService;
    using GameplayFlow = Startup::GameplayFlow;
};

using GameplayStartup = BasicGameplayStartup<GameplayStartupServices>;

} // namespace Brackwell::Dockmere::Startup
