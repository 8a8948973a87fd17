/*
 * Checks when the vibration service lets a haptic tick through and how its on/off switch is kept.
 * A request ticks if the switch is on and the cooldown since the last tick has passed on a clock
 * given as a function, which lets most tests set the time by hand. The switch is read from the
 * preferences at Init and written from Run until disposal. The last tests make the service through
 * a container, with a collaborator left out and then through its installer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/prefs/EnginePrefsService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/di/Container.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"
#include "shell/input/VibrationInstaller.hpp"
#include "shell/input/VibrationService.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Input;
using Brackwell::Utils::Prefs::EnginePrefsService;

namespace {

class VibrationServiceTest : public ::testing::Test {
protected:
    // The clock captures the fixture and reads the current time at each request, so a test moves
    // time by assigning to it. The service takes the device held at this moment; one swapped in
    // later does not reach it.
    std::unique_ptr<VibrationService> Make(float cooldown = 0.1f) {
        return std::make_unique<VibrationService>(VibrationServiceParams{cooldown}, prefs, haptics,
                                                  [this] { return now; });
    }

    std::shared_ptr<MemoryPrefsStore> store = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<EnginePrefsService> prefs = std::make_shared<EnginePrefsService>(store);
    std::shared_ptr<HapticsDevice> haptics = std::make_shared<HapticsDevice>();
    // Starts well above zero because a service that has not ticked reports zero as its last tick
    // time. With a clock near zero the first request would fall inside the cooldown.
    double now = 10;
};

} // namespace

TEST_F(VibrationServiceTest, TheCooldownLimitsTicksToOnePerPeriodOfRealTime) {
    struct Case {
        const char* Name;
        double Gap;
        int ExpectedTicks;
    };
    const Case cases[] = {
        {"half the cooldown apart", 0.05, 1},
        {"exactly the cooldown apart", 0.1, 2},
        {"just under the cooldown", 0.0999, 1},
        {"well apart", 1.0, 2},
    };
    for (const auto& c : cases) {
        // A new device for each case starts the count at zero. It must be replaced before the
        // service is made, or the service would tick on the old one.
        haptics = std::make_shared<HapticsDevice>();
        auto service = Make();
        now = 10;
        service->Vibrate();
        now = 10 + c.Gap;
        // The two requests use different methods on purpose: both tick the same way and share one
        // cooldown.
        service->VibrateLightImpact();
        EXPECT_EQ(haptics->LightImpactCount(), c.ExpectedTicks) << c.Name;
    }
}

TEST_F(VibrationServiceTest, RequestsWhileTheGameIsPausedStillTick) {
    Engine engine;
    auto service = std::make_unique<VibrationService>(VibrationServiceParams{}, prefs, haptics,
                                                      [&] { return engine.GetTime().RealTimeSinceStart(); });
    // Stops scaled time only. A service that measured the cooldown in game time would see no time
    // pass and never tick here.
    engine.GetTime().SetTimeScale(0);
    for (int frame = 0; frame < 10; ++frame) {
        engine.Step(1.0 / 32);
        service->VibrateLightImpact();
    }
    // The clock starts at 0 with no tick yet: ticks at 4/32 s and 8/32 s.
    EXPECT_EQ(haptics->LightImpactCount(), 2);
    // Sums of 1/32 are exact, so the time can be compared directly. The next tick would be due at
    // 12/32 s, after the loop has ended.
    EXPECT_DOUBLE_EQ(service->LastTickTime(), 8.0 / 32);
}

TEST_F(VibrationServiceTest, AFreshInstallStartsOnAndStoresTheSwitchOnceRunning) {
    auto service = Make();
    service->Init();
    EXPECT_TRUE(service->IsEnabledProp().Value());
    // Init settles on a value without writing it, so the key appears only once the service runs.
    EXPECT_FALSE(prefs->HasKey("Vibro"));
    service->Run();
    EXPECT_TRUE(prefs->HasKey("Vibro"));
    // The fallback passed to each read is the opposite of the expected value, so a missing key
    // cannot pass for a stored one.
    EXPECT_TRUE(prefs->GetBool("Vibro", false));

    service->IsEnabledProp().SetValue(false);
    EXPECT_FALSE(prefs->GetBool("Vibro", true)) << "every change is written";
    service->Dispose();
    // The property still accepts changes after disposal, but they no longer reach the preferences,
    // which keep the last value written before it.
    service->IsEnabledProp().SetValue(true);
    EXPECT_FALSE(prefs->GetBool("Vibro", true)) << "nothing is written after disposal";
}

TEST_F(VibrationServiceTest, TheStoredSwitchIsTakenAtInit) {
    prefs->SetBool("Vibro", false);
    auto service = Make();
    service->Init();
    EXPECT_FALSE(service->IsEnabledProp().Value());
}

TEST_F(VibrationServiceTest, WithTheSwitchOffNothingTicksAndTheCooldownDoesNotMove) {
    auto service = Make();
    service->IsEnabledProp().SetValue(false);
    service->VibrateLightImpact();
    EXPECT_EQ(haptics->LightImpactCount(), 0);
    // A refused request must leave the last tick time alone. If it were recorded, the request
    // after switching on, made at the same clock time, would be inside the cooldown.
    EXPECT_EQ(service->LastTickTime(), 0);

    service->IsEnabledProp().SetValue(true);
    service->VibrateLightImpact();
    EXPECT_EQ(haptics->LightImpactCount(), 1) << "the requests made while off did not start a cooldown";
}

TEST_F(VibrationServiceTest, BadCollaboratorsOrTuningAreRejected) {
    EXPECT_THROW(Make(-0.1f), ArgumentOutOfRange);
    EXPECT_THROW(VibrationService(VibrationServiceParams{}, prefs, haptics, nullptr), ArgumentNull);
    // The preferences and the device come from the container, which never
    // hands out null: a missing one stops the making, named in the error.
    struct Case {
        const char* Name;
        bool BindPrefs;
        bool BindHaptics;
        const char* Missing;
    };
    // The closing quote in the expected text ties the match to the end of a quoted type name in
    // the message.
    const Case cases[] = {{"no preferences", false, true, "IPrefsService'"}, {"no haptics", true, false, "HapticsDevice'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto container = Container::CreateRoot();
        if (c.BindPrefs) container->Bind<Brackwell::Utils::Prefs::IPrefsService>().ToSelf().FromInstance(prefs);
        if (c.BindHaptics) container->Bind<HapticsDevice>().ToSelf().FromInstance(haptics);
        container->Bind<VibrationService>().ToSelf().WithArguments(VibrationServiceParams{});
        container->Build();
        try {
            // A missing binding is reported here and not by Build, which runs outside the try
            // block and has to succeed without it.
            container->Resolve<VibrationService>();
            // Records the failure without leaving the test, so the second case still runs.
            ADD_FAILURE() << "a vibration service was made without its collaborators";
        } catch (const KeyNotFound& e) {
            EXPECT_NE(std::string(e.what()).find(c.Missing), std::string::npos) << e.what();
        }
    }
    // Null is refused as soon as it is bound, so a lookup later on cannot return it.
    EXPECT_THROW(Container::CreateRoot()->Bind<HapticsDevice>().ToSelf().FromInstance(nullptr), ArgumentNull);
}

TEST_F(VibrationServiceTest, TheInstallerBindsOneServiceWithItsTuningAndTheEngineClock) {
    // Declared before the container because the bound clock lives inside the engine and must
    // outlast whatever uses it.
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    auto& installer = engine.CreateObject("Installers").AddComponent<VibrationInstaller>();
    installer.SetParams(VibrationServiceParams{0.5f});

    auto container = Container::CreateRoot();
    container->Bind<Brackwell::Utils::Prefs::IPrefsService>().ToSelf().FromInstance(prefs).AsSingle();
    container->Bind<HapticsDevice>().ToSelf().FromInstance(haptics).AsSingle();
    // The engine's clock, as the project scope binds it.
    container->Bind<Time>().ToSelf().FromInstance(std::shared_ptr<Time>(std::shared_ptr<void>{}, &engine.GetTime()));
    container->Install(installer);
    container->Build();
    auto service = container->Resolve<VibrationService>();
    EXPECT_EQ(service, container->Resolve<VibrationService>()) << "single";

    engine.RunFrames(16, 1.0 / 32); // 0.5 s of real time
    service->VibrateLightImpact();
    // Only 1/32 s after the first tick, so the next request is refused.
    engine.Step(1.0 / 32);
    service->VibrateLightImpact();
    EXPECT_EQ(haptics->LightImpactCount(), 1) << "the installer's cooldown of 0.5 s";
    // These frames bring the clock to 33/32 s. That is 17/32 s, about 0.53 s, after the tick at
    // 16/32 s and so past the cooldown.
    engine.RunFrames(16, 1.0 / 32);
    service->VibrateLightImpact();
    EXPECT_EQ(haptics->LightImpactCount(), 2);
    container->Dispose();
}
