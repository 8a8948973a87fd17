// The entry point of the gameplay scene: once the scene's container is
// wired, it initialises and then runs the scene's services in one fixed
// order. Nothing is guarded: a call that throws ends Initialize there and
// the container logs it; a level the link check refuses
// (Platform::SceneStartRefused) fails the gameplay scene's load instead.
//
// The collaborator types come from a Services list so the order can be
// pinned against recording stand-ins; the game uses GameplayStartup.
#pragma once

#include <memory>

#include "foundation/analytics/GameStartTracker.hpp"
#include "foundation/sounds/SoundService.hpp"
#include "level/level/ILevelService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/tasks/Forget.hpp"
#include "shell/cheats/CheatsStartup.hpp"
#include "shell/input/VibrationService.hpp"
#include "shell/startup/GameplayFlow.hpp"
#include "shell/startup/TotalDeparturesStartedService.hpp"
#include "shell/ui/GameplayScreenPresenter.hpp"
#include "shell/ui/GameplayScreenTracker.hpp"
#include "shell/ui/ToastsService.hpp"
#include "shell/review/GameplayRateAppPresenter.hpp"
#include "progression/free_reward/IFreeRewardStartup.hpp"
#include "progression/offline_profit/IOfflineProfitStartup.hpp"
#include "progression/quests/IQuestService.hpp"
#include "progression/upgrades/GameplayUpgradesLevelStorage.hpp"
#include "progression/upgrades/GameplayUpgradesPresenter.hpp"
#include "progression/upgrades/UpgradesService.hpp"
#include "world/boat/IWeaponService.hpp"
#include "world/assistants/IAssistantGeneratorService.hpp"
#include "world/environment/IWavesService.hpp"
#include "world/fish/IFishService.hpp"
#include "world/customers/ICustomerGeneratorService.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/navigation/INavigationService.hpp"

namespace Brackwell::Dockmere::Startup {

template <class Services>
class BasicGameplayStartup : public Platform::IInitializable {
public:
    using GameplayScreenPresenter = typename Services::GameplayScreenPresenter;
    using GameplayScreenTracker = typename Services::GameplayScreenTracker;
    using TotalDeparturesStartedService = typename Services::TotalDeparturesStartedService;
    using ToastsService = typename Services::ToastsService;
    using SoundService = typename Services::SoundService;
    using VibrationService = typename Services::VibrationService;
    using CheatsStartup = typename Services::CheatsStartup;
    using GameplayFlow = typename Services::GameplayFlow;
    using GameStartTracker = typename Services::GameStartTracker;
    using NavigationService = typename Services::NavigationService;
    using WavesService = typename Services::WavesService;
    using GameplayUpgradesLevelStorage = typename Services::GameplayUpgradesLevelStorage;
    using PlayerCharacterService = typename Services::PlayerCharacterService;
    using GameplayUpgradesPresenter = typename Services::GameplayUpgradesPresenter;
    using UpgradesService = typename Services::UpgradesService;
    using LevelService = typename Services::LevelService;
    using OfflineProfitStartup = typename Services::OfflineProfitStartup;
    using FreeRewardStartup = typename Services::FreeRewardStartup;
    using WeaponService = typename Services::WeaponService;
    using FishService = typename Services::FishService;
    using AssistantGeneratorService = typename Services::AssistantGeneratorService;
    using GameplayRateAppPresenter = typename Services::GameplayRateAppPresenter;
    using CustomerGeneratorService = typename Services::CustomerGeneratorService;
    using QuestService = typename Services::QuestService;

    // The macro's list mirrors the constructor's parameters, type for type and in the same order,
    // so the two have to change together. A new service also needs an alias above, an alias in
    // GameplayStartupServices, a member and its initialiser. Initialize dereferences the pointers
    // without a check, so each service it calls must be handed in non-null.
    DOCKMERE_INJECT(BasicGameplayStartup, std::shared_ptr<GameplayScreenPresenter>, std::shared_ptr<GameplayScreenTracker>,
                    std::shared_ptr<TotalDeparturesStartedService>, std::shared_ptr<ToastsService>,
                    std::shared_ptr<SoundService>, std::shared_ptr<VibrationService>, std::shared_ptr<CheatsStartup>,
                    std::shared_ptr<GameplayFlow>, std::shared_ptr<GameStartTracker>,
                    std::shared_ptr<NavigationService>, std::shared_ptr<WavesService>,
                    std::shared_ptr<GameplayUpgradesLevelStorage>, std::shared_ptr<PlayerCharacterService>,
                    std::shared_ptr<GameplayUpgradesPresenter>, std::shared_ptr<UpgradesService>,
                    std::shared_ptr<LevelService>, std::shared_ptr<OfflineProfitStartup>,
                    std::shared_ptr<FreeRewardStartup>, std::shared_ptr<WeaponService>, std::shared_ptr<FishService>,
                    std::shared_ptr<AssistantGeneratorService>, std::shared_ptr<GameplayRateAppPresenter>,
                    std::shared_ptr<CustomerGeneratorService>, std::shared_ptr<QuestService>)
    BasicGameplayStartup(std::shared_ptr<GameplayScreenPresenter> gameplayScreenPresenter,
                         std::shared_ptr<GameplayScreenTracker> gameplayScreenTracker,
                         std::shared_ptr<TotalDeparturesStartedService> totalDeparturesStartedService,
                         std::shared_ptr<ToastsService> toastsService, std::shared_ptr<SoundService> soundService,
                         std::shared_ptr<VibrationService> vibrationService, std::shared_ptr<CheatsStartup> cheatsStartup,
                         std::shared_ptr<GameplayFlow> gameplayFlow, std::shared_ptr<GameStartTracker> gameStartTracker,
                         std::shared_ptr<NavigationService> navigationService,
                         std::shared_ptr<WavesService> wavesService,
                         std::shared_ptr<GameplayUpgradesLevelStorage> gameplayUpgradesLevelStorage,
                         std::shared_ptr<PlayerCharacterService> playerCharacterService,
                         std::shared_ptr<GameplayUpgradesPresenter> gameplayUpgradesPresenter,
                         std::shared_ptr<UpgradesService> upgradesService,
                         std::shared_ptr<LevelService> levelService,
                         std::shared_ptr<OfflineProfitStartup> offlineProfitStartup,
                         std::shared_ptr<FreeRewardStartup> freeRewardStartup,
                         std::shared_ptr<WeaponService> weaponService, std::shared_ptr<FishService> fishService,
                         std::shared_ptr<AssistantGeneratorService> assistantGeneratorService,
                         std::shared_ptr<GameplayRateAppPresenter> gameplayRateAppPresenter,
                         std::shared_ptr<CustomerGeneratorService> customerGeneratorService,
                         std::shared_ptr<QuestService> questService)
        : _gameplayScreenPresenter(std::move(gameplayScreenPresenter)),
          _gameplayScreenTracker(std::move(gameplayScreenTracker)),
          _totalDeparturesStartedService(std::move(totalDeparturesStartedService)),
          _toastsService(std::move(toastsService)),
          _soundService(std::move(soundService)),
          _vibrationService(std::move(vibrationService)),
          _cheatsStartup(std::move(cheatsStartup)),
          _gameplayFlow(std::move(gameplayFlow)),
          _gameStartTracker(std::move(gameStartTracker)),
          _navigationService(std::move(navigationService)),
          _wavesService(std::move(wavesService)),
          _gameplayUpgradesLevelStorage(std::move(gameplayUpgradesLevelStorage)),
          _playerCharacterService(std::move(playerCharacterService)),
          _gameplayUpgradesPresenter(std::move(gameplayUpgradesPresenter)),
          _upgradesService(std::move(upgradesService)),
          _levelService(std::move(levelService)),
          _offlineProfitStartup(std::move(offlineProfitStartup)),
          _freeRewardStartup(std::move(freeRewardStartup)),
          _weaponService(std::move(weaponService)),
          _fishService(std::move(fishService)),
          _assistantGeneratorService(std::move(assistantGeneratorService)),
          _gameplayRateAppPresenter(std::move(gameplayRateAppPresenter)),
          _customerGeneratorService(std::move(customerGeneratorService)),
          _questService(std::move(questService)) {}

    // Each call of the fixed order has its place; a service not built yet
    // keeps its place as a comment naming the layer that will bring it.
    void Initialize() override {
        // First phase: these eleven Inits all finish before the first Run, so a Run further down
        // can count on the Init of another service in this block, whichever of the two runs first.
        // The upgrades storage is the one service here that gets no Run later.
        _gameplayUpgradesLevelStorage->Init();
        _upgradesService->Init();
        _levelService->Init();
        _navigationService->Init();
        _playerCharacterService->Init();
        _customerGeneratorService->Init();
        _assistantGeneratorService->Init();
        _questService->Init();
        _gameplayScreenPresenter->Init();
        _soundService->Init();
        _vibrationService->Init();

        // Second phase: the ten services with both calls run in the same relative order as they
        // were initialised. Slotted between them are the waves service's Init and the services
        // that have a Run alone: the departures total, the screen tracker and the toasts.
        _upgradesService->Run();
        // An exception here, a refused level included, leaves Initialize at once and nothing is
        // rolled back: the eleven Inits are done and the upgrades service is running, while the
        // waves service has not had its Init and no later service has run.
        _levelService->Run();
        // The waves service has no call in the first phase. Its Init waits until the level's Run
        // has returned, and no Run follows, so moving this line up to the other Inits would put it
        // ahead of the running level.
        _wavesService->Init();
        _navigationService->Run();
        // Placed ahead of the player and both generators, so it is already running when they
        // start.
        _totalDeparturesStartedService->Run();
        _playerCharacterService->Run();
        _customerGeneratorService->Run();
        _assistantGeneratorService->Run();
        _questService->Run();
        // The tracker's Run returns before the presenter's begins, so the tracker is in place when
        // the screen starts.
        _gameplayScreenTracker->Run();
        _gameplayScreenPresenter->Run();
        _toastsService->Run();
        _soundService->Run();
        // Read after the sound service's Run, so the request below goes to a service that is
        // already running. The reference avoids a copy of the entry and is used only within these
        // lines.
        const auto& levelMusic = _soundService->Playlist().Level;
        // A playlist without a Level sound costs more than the music: the throw ends Initialize,
        // so vibration never runs and the whole last phase, from the upgrades presenter and the
        // gameplay flow to the fish service, is not reached.
        if (!levelMusic) throw Platform::InvalidOperation("The playlist has no Level sound to start the level's music");
        _soundService->RequestSoundPlay(*levelMusic);
        _vibrationService->Run();

        // Last phase, begun once the level, the player, the generators and the screen are running.
        // Initialize does not wait for this call's work to finish; it goes on as soon as the call
        // returns.
        _gameplayUpgradesPresenter->RunAsync();
        _cheatsStartup->Run();
        // Initialize returns void and cannot await the flow, so the flow's result goes to Forget
        // and the start-up carries on. The three calls below must therefore not count on the flow
        // having finished.
        Platform::Forget(_gameplayFlow->RunAsync());
        _gameStartTracker->Run();
        // Like the waves service, the weapon service gets a late Init and no Run; the fish service
        // is the reverse, with a Run and no Init. Both come last, so an exception from any call
        // above leaves them untouched.
        _weaponService->Init();
        _fishService->Run();

        // Held and never run: the offline-profit and free-reward start-ups
        // (_offlineProfitStartup, _freeRewardStartup) and the review prompt
        // after the second flight (_gameplayRateAppPresenter).
    }

private:
    // Shared ownership keeps each service alive at least as long as this object. The members stand
    // in the order of the constructor's parameters and of its initialiser list. C++ initialises
    // members in declaration order whatever the list says, so keep the two alike when adding one.
    std::shared_ptr<GameplayScreenPresenter> _gameplayScreenPresenter;
    std::shared_ptr<GameplayScreenTracker> _gameplayScreenTracker;
    std::shared_ptr<TotalDeparturesStartedService> _totalDeparturesStartedService;
    std::shared_ptr<ToastsService> _toastsService;
    std::shared_ptr<SoundService> _soundService;
    std::shared_ptr<VibrationService> _vibrationService;
    std::shared_ptr<CheatsStartup> _cheatsStartup;
    std::shared_ptr<GameplayFlow> _gameplayFlow;
    std::shared_ptr<GameStartTracker> _gameStartTracker;
    std::shared_ptr<NavigationService> _navigationService;
    std::shared_ptr<WavesService> _wavesService;
    std::shared_ptr<GameplayUpgradesLevelStorage> _gameplayUpgradesLevelStorage;
    std::shared_ptr<PlayerCharacterService> _playerCharacterService;
    std::shared_ptr<GameplayUpgradesPresenter> _gameplayUpgradesPresenter;
    std::shared_ptr<UpgradesService> _upgradesService;
    std::shared_ptr<LevelService> _levelService;
    // Initialize calls neither of these two, yet both are constructor arguments and so have to be
    // supplied before the start-up can be made.
    std::shared_ptr<OfflineProfitStartup> _offlineProfitStartup;
    std::shared_ptr<FreeRewardStartup> _freeRewardStartup;
    std::shared_ptr<WeaponService> _weaponService;
    std::shared_ptr<FishService> _fishService;
    std::shared_ptr<AssistantGeneratorService> _assistantGeneratorService;
    std::shared_ptr<GameplayRateAppPresenter> _gameplayRateAppPresenter;
    std::shared_ptr<CustomerGeneratorService> _customerGeneratorService;
    std::shared_ptr<QuestService> _questService;
};

// The list the game itself uses. Some entries are concrete classes and others interfaces:
// LevelService stands for Level::ILevelService, which LevelInstaller binds to Level::LevelService.
// The template calls both kinds the same way, so an entry can move from a class to an interface
// without touching Initialize, as long as the methods called there keep their names.
struct GameplayStartupServices {
    using GameplayScreenPresenter = Ui::GameplayScreenPresenter;
    using GameplayScreenTracker = Ui::GameplayScreenTracker;
    using TotalDeparturesStartedService = Departures::TotalDeparturesStartedService;
    using ToastsService = Ui::ToastsService;
    using SoundService = Utils::Sounds::SoundService;
    using VibrationService = Input::VibrationService;
    using CheatsStartup = Cheats::CheatsStartup;
    using GameplayFlow = Startup::GameplayFlow;
    using GameStartTracker = Utils::Analytics::GameStartTracker;
    using NavigationService = Gameplay::Navigation::INavigationService;
    using WavesService = IWavesService;
    using GameplayUpgradesLevelStorage = Progression::GameplayUpgradesLevelStorage;
    using PlayerCharacterService = Gameplay::Player::IPlayerCharacterService;
    using GameplayUpgradesPresenter = Progression::GameplayUpgradesPresenter;
    using UpgradesService = Brinewisp::Upgrades::UpgradesService;
    using LevelService = Level::ILevelService;
    using OfflineProfitStartup = OfflineProfit::IOfflineProfitStartup;
    using FreeRewardStartup = FreeReward::IFreeRewardStartup;
    using WeaponService = Boat::IWeaponService;
    using FishService = Fishing::IFishService;
    using AssistantGeneratorService = Gameplay::Assistants::IAssistantGeneratorService;
    using GameplayRateAppPresenter = RateApp::GameplayRateAppPresenter;
    using CustomerGeneratorService = Gameplay::Characters::ICustomerGeneratorService;
    using QuestService = ::Brackwell::Quests::IQuestService;
};

using GameplayStartup = BasicGameplayStartup<GameplayStartupServices>;

} // namespace Brackwell::Dockmere::Startup
