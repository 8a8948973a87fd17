// The gameplay start-up's call order (the flow started, then "game_start"),
// pinned with recording stand-ins, and what a failing call leaves undone.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/di/Container.hpp"
#include "platform/tasks/Task.hpp"
#include "game/startup/GameplayStartup.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Startup::BasicGameplayStartup;

struct CallLog {
    std::vector<std::string> Calls;
    std::string FailAt;
    void Record(const std::string& call) {
        // Recorded before the throw, so the failing call is itself the last entry of the log. The
        // expected lists of the failure test count on this.
        Calls.push_back(call);
        if (call == FailAt) throw std::runtime_error(call + " broke");
    }
};

struct RecordingSoundId {
    std::string Name;
};
struct RecordingPlaylist {
    // A pointer, so that a test can take the sound away by setting it to null. The name given here
    // is what turns up in the log as "Sound.Play LevelMusic".
    std::shared_ptr<RecordingSoundId> Level = std::make_shared<RecordingSoundId>(RecordingSoundId{"LevelMusic"});
};

struct RecordingSoundService {
    explicit RecordingSoundService(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
    void Init() { Log->Record("Sound.Init"); }
    void Run() { Log->Record("Sound.Run"); }
    // Hands out a reference to Music itself, so a change a test makes to Music before the start-up
    // is what the start-up reads.
    const RecordingPlaylist& Playlist() const { return Music; }
    void RequestSoundPlay(const RecordingSoundId& id) { Log->Record("Sound.Play " + id.Name); }
    std::shared_ptr<CallLog> Log;
    RecordingPlaylist Music;
};

struct RecordingVibrationService {
    explicit RecordingVibrationService(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
    void Init() { Log->Record("Vibration.Init"); }
    void Run() { Log->Record("Vibration.Run"); }
    std::shared_ptr<CallLog> Log;
};

struct RecordingGameplayFlow {
    explicit RecordingGameplayFlow(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
    // The co_return makes this a coroutine, so a throw from Record goes into the task and not
    // straight to the caller. That is why a failing flow is the one case where the later calls are
    // still expected.
    Task<> RunAsync() {
        Log->Record("Flow.RunAsync");
        co_return;
    }
    std::shared_ptr<CallLog> Log;
};

// One stand-in for each service that is only initialised and/or run.
template <const char* Name>
struct RecordingService {
    explicit RecordingService(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
    // The log name is the template argument plus the method, so RecordingService<WavesName> writes
    // "Waves.Init". It has to match the text in FullOrder letter for letter.
    void Init() { Log->Record(std::string(Name) + ".Init"); }
    void Run() { Log->Record(std::string(Name) + ".Run"); }
    std::shared_ptr<CallLog> Log;
};
// Named arrays are needed because a string literal can't be a template argument. Each array has
// its own address, so each makes a separate RecordingService type, and the container can bind the
// services apart from one another.
constexpr char ScreenPresenterName[] = "ScreenPresenter";
constexpr char ScreenTrackerName[] = "ScreenTracker";
constexpr char ToastsName[] = "Toasts";
constexpr char DeparturesName[] = "TotalDepartures";
constexpr char NavigationName[] = "Navigation";
constexpr char WavesName[] = "Waves";
constexpr char UpgradeLevelsName[] = "UpgradeLevels";
constexpr char PlayerName[] = "Player";
constexpr char CustomersName[] = "Customers";
constexpr char UpgradeSpotsName[] = "UpgradeSpots";
constexpr char LevelName[] = "Level";
constexpr char WeaponName[] = "Weapon";
constexpr char FishName[] = "Fish";
constexpr char AssistantsName[] = "Assistants";
constexpr char QuestsName[] = "Quests";
using RecordingScreenPresenter = RecordingService<ScreenPresenterName>;
using RecordingScreenTracker = RecordingService<ScreenTrackerName>;
using RecordingToasts = RecordingService<ToastsName>;
using RecordingTotalDepartures = RecordingService<DeparturesName>;
using RecordingNavigation = RecordingService<NavigationName>;
using RecordingWaves = RecordingService<WavesName>;
using RecordingUpgradeLevels = RecordingService<UpgradeLevelsName>;
using RecordingPlayer = RecordingService<PlayerName>;
using RecordingCustomers = RecordingService<CustomersName>;
using RecordingUpgradeSpots = RecordingService<UpgradeSpotsName>;
using RecordingLevel = RecordingService<LevelName>;
using RecordingWeapon = RecordingService<WeaponName>;
using RecordingFish = RecordingService<FishName>;
using RecordingAssistants = RecordingService<AssistantsName>;
using RecordingQuests = RecordingService<QuestsName>;

// Held start-ups: a call would show in the log, and the full order has none.
template <const char* Name>
struct RecordingHeldStartup {
    explicit RecordingHeldStartup(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
    void Run() { Log->Record(std::string(Name) + ".Run"); }
    std::shared_ptr<CallLog> Log;
};
constexpr char OfflineProfitName[] = "OfflineProfitStartup";
constexpr char FreeRewardName[] = "FreeRewardStartup";
using RecordingOfflineProfitStartup = RecordingHeldStartup<OfflineProfitName>;
using RecordingFreeRewardStartup = RecordingHeldStartup<FreeRewardName>;
constexpr char RateAppName[] = "GameplayRateAppPresenter";
using RecordingRateAppPresenter = RecordingHeldStartup<RateAppName>;

struct RecordingCheatsStartup {
    explicit RecordingCheatsStartup(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
    void Run() { Log->Record("Cheats.Run"); }
    std::shared_ptr<CallLog> Log;
};

struct RecordingGameStartTracker {
    explicit RecordingGameStartTracker(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
    void Run() { Log->Record("GameStart.Run"); }
    std::shared_ptr<CallLog> Log;
};

struct RecordingUpgradesPresenter {
    explicit RecordingUpgradesPresenter(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
    // Returns nothing and is no coroutine, unlike the flow's RunAsync, so a throw here reaches the
    // start-up directly and stops it.
    void RunAsync() { Log->Record("UpgradesPresenter.RunAsync"); }
    std::shared_ptr<CallLog> Log;
};

// Tells the start-up template which type to use for each service. The log names don't always
// follow the aliases: UpgradesService logs as "UpgradeSpots" and GameplayUpgradesLevelStorage as
// "UpgradeLevels", which matters when reading a failed comparison.
struct RecordingServices {
    using GameplayScreenPresenter = RecordingScreenPresenter;
    using GameplayScreenTracker = RecordingScreenTracker;
    using ToastsService = RecordingToasts;
    using TotalDeparturesStartedService = RecordingTotalDepartures;
    using SoundService = RecordingSoundService;
    using VibrationService = RecordingVibrationService;
    using CheatsStartup = RecordingCheatsStartup;
    using GameplayFlow = RecordingGameplayFlow;
    using GameStartTracker = RecordingGameStartTracker;
    using NavigationService = RecordingNavigation;
    using WavesService = RecordingWaves;
    using GameplayUpgradesLevelStorage = RecordingUpgradeLevels;
    using PlayerCharacterService = RecordingPlayer;
    using GameplayUpgradesPresenter = RecordingUpgradesPresenter;
    using UpgradesService = RecordingUpgradeSpots;
    using LevelService = RecordingLevel;
    using OfflineProfitStartup = RecordingOfflineProfitStartup;
    using FreeRewardStartup = RecordingFreeRewardStartup;
    using WeaponService = RecordingWeapon;
    using FishService = RecordingFish;
    using AssistantGeneratorService = RecordingAssistants;
    using GameplayRateAppPresenter = RecordingRateAppPresenter;
    using CustomerGeneratorService = RecordingCustomers;
    using QuestService = RecordingQuests;
};
using RecordingGameplayStartup = BasicGameplayStartup<RecordingServices>;

class GameplayStartupTest : public ::testing::Test {
protected:
    // Declared before Sound, because members are initialised in order of declaration and Sound is
    // built with this log. GoogleTest makes a new fixture for each test, so no calls carry over
    // from one test to the next.
    std::shared_ptr<CallLog> Log = std::make_shared<CallLog>();
    std::shared_ptr<RecordingSoundService> Sound = std::make_shared<RecordingSoundService>(Log);

    // Wired as the level installer wires the real one, so the container is
    // what calls Initialize and reports a failure.
    void InitializeThroughContainer() {
        auto container = Container::CreateRoot();
        container->Bind<RecordingScreenPresenter>().ToSelf().FromInstance(std::make_shared<RecordingScreenPresenter>(Log));
        container->Bind<RecordingScreenTracker>().ToSelf().FromInstance(std::make_shared<RecordingScreenTracker>(Log));
        container->Bind<RecordingTotalDepartures>().ToSelf().FromInstance(std::make_shared<RecordingTotalDepartures>(Log));
        container->Bind<RecordingToasts>().ToSelf().FromInstance(std::make_shared<RecordingToasts>(Log));
        // Binds the fixture's own instance instead of a new one, so a test can alter the playlist
        // through Sound before calling this method.
        container->Bind<RecordingSoundService>().ToSelf().FromInstance(Sound);
        container->Bind<RecordingVibrationService>().ToSelf().FromInstance(std::make_shared<RecordingVibrationService>(Log));
        container->Bind<RecordingCheatsStartup>().ToSelf().FromInstance(std::make_shared<RecordingCheatsStartup>(Log));
        container->Bind<RecordingGameplayFlow>().ToSelf().FromInstance(std::make_shared<RecordingGameplayFlow>(Log));
        container->Bind<RecordingGameStartTracker>().ToSelf().FromInstance(std::make_shared<RecordingGameStartTracker>(Log));
        container->Bind<RecordingNavigation>().ToSelf().FromInstance(std::make_shared<RecordingNavigation>(Log));
        container->Bind<RecordingWaves>().ToSelf().FromInstance(std::make_shared<RecordingWaves>(Log));
        container->Bind<RecordingUpgradeLevels>().ToSelf().FromInstance(std::make_shared<RecordingUpgradeLevels>(Log));
        container->Bind<RecordingPlayer>().ToSelf().FromInstance(std::make_shared<RecordingPlayer>(Log));
        container->Bind<RecordingCustomers>().ToSelf().FromInstance(std::make_shared<RecordingCustomers>(Log));
        container->Bind<RecordingUpgradeSpots>().ToSelf().FromInstance(std::make_shared<RecordingUpgradeSpots>(Log));
        container->Bind<RecordingUpgradesPresenter>().ToSelf().FromInstance(std::make_shared<RecordingUpgradesPresenter>(Log));
        container->Bind<RecordingLevel>().ToSelf().FromInstance(std::make_shared<RecordingLevel>(Log));
        container->Bind<RecordingOfflineProfitStartup>().ToSelf().FromInstance(
            std::make_shared<RecordingOfflineProfitStartup>(Log));
        container->Bind<RecordingFreeRewardStartup>().ToSelf().FromInstance(std::make_shared<RecordingFreeRewardStartup>(Log));
        container->Bind<RecordingWeapon>().ToSelf().FromInstance(std::make_shared<RecordingWeapon>(Log));
        container->Bind<RecordingFish>().ToSelf().FromInstance(std::make_shared<RecordingFish>(Log));
        container->Bind<RecordingAssistants>().ToSelf().FromInstance(std::make_shared<RecordingAssistants>(Log));
        container->Bind<RecordingRateAppPresenter>().ToSelf().FromInstance(std::make_shared<RecordingRateAppPresenter>(Log));
        container->Bind<RecordingQuests>().ToSelf().FromInstance(std::make_shared<RecordingQuests>(Log));
        container->Bind<RecordingGameplayStartup>().ToSelfAnd<IInitializable>().AsSingle();
        container->Build();
        // A failing start-up is expected to come back as a logged error and not as an exception:
        // the tests call this method without a catch and read the LogCapture afterwards.
        container->InitializeAll();
        container->Dispose();
    }
};

// Serves both as the expected log of a full run and as the list of points to fail at. Its 32
// entries must stay distinct, because FailAt matches by text and a repeated name would already
// throw at its first place. Not every Init stands ahead of the Runs: Waves.Init follows Level.Run,
// and Weapon.Init follows GameStart.Run. A service added to the start-up needs its calls put in
// here at the right place.
const std::vector<std::string> FullOrder = {
    "UpgradeLevels.Init",    "UpgradeSpots.Init",    "Level.Init",      "Navigation.Init",
    "Player.Init",           "Customers.Init",       "Assistants.Init",      "Quests.Init",
    "ScreenPresenter.Init", "Sound.Init",      "Vibration.Init",
    "UpgradeSpots.Run",      "Level.Run",
    "Waves.Init",            "Navigation.Run",
    "TotalDepartures.Run",   "Player.Run",           "Customers.Run",        "Assistants.Run",       "Quests.Run",
    "ScreenTracker.Run",     "ScreenPresenter.Run",  "Toasts.Run",     "Sound.Run",
    "Sound.Play LevelMusic", "Vibration.Run",        "UpgradesPresenter.RunAsync",
    "Cheats.Run",            "Flow.RunAsync",
    "GameStart.Run",         "Weapon.Init",         "Fish.Run",
};

TEST_F(GameplayStartupTest, InitialisesEveryServiceBeforeRunningAnyAndStartsTheFlowLast) {
    // Set up before the start-up runs, so that errors logged during it are counted.
    LogCapture capture;
    InitializeThroughContainer();
    EXPECT_EQ(Log->Calls, FullOrder);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

// Goes through FullOrder and breaks one call per pass, so a call added to the list is covered
// without a new test.
TEST_F(GameplayStartupTest, AFailingCallLeavesEveryLaterCallUndoneAndIsLogged) {
    for (std::size_t failing = 0; failing < FullOrder.size(); ++failing) {
        SCOPED_TRACE("failing at " + FullOrder[failing]);
        // The log is shared by all passes, so the calls of the previous one have to go before the
        // next comparison.
        Log->Calls.clear();
        Log->FailAt = FullOrder[failing];
        // Made anew in each pass, so the count of one error below covers this pass alone.
        LogCapture capture;
        InitializeThroughContainer();
        // A failure of the flow, which runs on its own, is logged by the task
        // library and leaves the start-up going.
        const bool flowFails = FullOrder[failing] == "Flow.RunAsync";
        // The list up to and including the failing call. With failing = 4, "Player.Init", the end
        // is begin + 5, so five calls are expected, from "UpgradeLevels.Init" to "Player.Init".
        // For the flow the whole list is expected.
        const std::vector<std::string> expected(
            FullOrder.begin(), flowFails ? FullOrder.end() : FullOrder.begin() + static_cast<long>(failing) + 1);
        EXPECT_EQ(Log->Calls, expected);
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        // The text comes from CallLog::Record, for example "Player.Init broke", which shows that
        // the logged error is the one thrown and not some other.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, FullOrder[failing] + " broke"));
    }
}

TEST_F(GameplayStartupTest, APlaylistWithoutLevelMusicStopsBeforeTheLaterServicesRun) {
    Sound->Music.Level = nullptr;
    LogCapture capture;
    InitializeThroughContainer();
    // The first 24 entries of FullOrder. "Sound.Run" is still reached, while "Sound.Play
    // LevelMusic" and all that follows it are absent.
    EXPECT_EQ(Log->Calls, (std::vector<std::string>{"UpgradeLevels.Init", "UpgradeSpots.Init", "Level.Init",
                                                    "Navigation.Init", "Player.Init", "Customers.Init", "Assistants.Init", "Quests.Init", "ScreenPresenter.Init",
                                                    "Sound.Init", "Vibration.Init", "UpgradeSpots.Run", "Level.Run",
                                                    "Waves.Init", "Navigation.Run", "TotalDepartures.Run",
                                                    "Player.Run", "Customers.Run", "Assistants.Run", "Quests.Run", "ScreenTracker.Run", "ScreenPresenter.Run", "Toasts.Run",
                                                    "Sound.Run"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no Level sound"));
}

} // namespace
