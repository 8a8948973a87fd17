// One engine with the free-reward service over test doubles: a fixed common
// reward of 137, a wallet of money, videos that end when the test says, the
// departures-started count of one area in a save, and analytics kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/persistence/PersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Engine.hpp"
#include "platform/tasks/UnobservedErrors.hpp"
#include "progression/free_reward/FreeRewardService.hpp"
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"
#include "shell/startup/TotalDeparturesStartedService.hpp"
#include "tests/progression/rewards/RewardsTestDoubles.hpp"
#include "tests/shell/persistence/SaveRig.hpp"
#include "tests/shell/upgrades/UpgradesTestDoubles.hpp"

namespace Brackwell::Dockmere::FreeReward::Testing {

// Shared base of the free-reward tests. A test calls Make to build the service and then runs it
// itself, so it can set the saved count or attach presenters first. The doubles are members, so
// tests can steer them and read them back.
class FreeRewardRig : public ::testing::Test {
protected:
    // Objects are created in the loaded scene, so a derived SetUp must call this one first.
    void SetUp() override {
        engine.RegisterScene("Main", [](Platform::Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // Cooldown 60 s, duration 20 s, multiplier 2.5 unless told.
    std::shared_ptr<FreeRewardService> Make(float startAfterDepartures = 0, float cooldown = 60, float duration = 20) {
        // Counts one area from the same save that SetDeparturesStarted writes to, so values set
        // before or after Make both reach the service. This counter is run here, while the
        // free-reward service is left to the caller.
        departures = std::make_shared<Departures::TotalDeparturesStartedService>(
            persistence, Departures::TotalDeparturesStartedService::AreaIds{areaId});
        departures->Run();
        FreeRewardServiceParams params;
        params.ProductPersistentId = Rewards::Testing::MoneyId();
        // The clock is passed as a shared pointer with an empty owner: it points at the engine's
        // time but never deletes it. The engine must therefore outlive the service.
        service = std::make_shared<FreeRewardService>(
            std::make_shared<FreeRewardConfig>(cooldown, duration, 2.5f, startAfterDepartures), params, videos, wallet,
            analytics, std::make_shared<Rewards::Testing::NoPlayer>(), departures, common,
            std::shared_ptr<Platform::Time>(std::shared_ptr<void>{}, &engine.GetTime()));
        return service;
    }

    // Writes the count straight into the saved component, creating it on first use, so it also
    // works before any service exists.
    void SetDeparturesStarted(int count) {
        Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<Persistence::DeparturesStartedPersistentComponent>(
            *persistence, areaId)
            ->SetValue(count);
    }
    void Frame() { engine.Step(1.0 / 30); }
    // Steps whole frames until the game time is reached, so a span that is not a multiple of 1/30
    // second runs slightly over. The small margin absorbs rounding in the summed frame times:
    // without it, 30 steps might fall just short of one second and cost an extra frame.
    void RunFor(double seconds) {
        const double until = engine.GetTime().GameTime() + seconds;
        while (engine.GetTime().GameTime() < until - 1e-9) Frame();
    }
    int Count(std::string_view key) const {
        int n = 0;
        for (const auto& e : analytics->Events) n += e.Key == key ? 1 : 0;
        return n;
    }

    // Order matters among these members. The engine comes first and so is destroyed last, after
    // the service that points at its clock, and the save must exist before persistence is built
    // from it.
    Platform::Engine engine;
    SaveRig save;
    std::shared_ptr<Utils::Persistence::PersistenceService> persistence =
        std::make_shared<Utils::Persistence::PersistenceService>(save.Launch());
    std::shared_ptr<const Level::LevelObjectPersistenceId> areaId =
        Level::LevelObjectPersistenceId::Create("AreaA", Platform::Guid::NewGuid());
    std::shared_ptr<Departures::TotalDeparturesStartedService> departures;
    std::shared_ptr<Rewards::Testing::FixedCommonReward> common = std::make_shared<Rewards::Testing::FixedCommonReward>(137);
    std::shared_ptr<Rewards::Testing::OneCurrencyWallet> wallet = std::make_shared<Rewards::Testing::OneCurrencyWallet>();
    std::shared_ptr<Upgrades::Testing::ManualRewardedVideoService> videos =
        std::make_shared<Upgrades::Testing::ManualRewardedVideoService>();
    std::shared_ptr<Upgrades::Testing::RecordingAnalytics> analytics =
        std::make_shared<Upgrades::Testing::RecordingAnalytics>();
    std::shared_ptr<FreeRewardService> service;
    // The money effect needs the player, which these tests do not have.
    Platform::ScopedUnobservedHandler effectErrors{[](const std::exception_ptr&) {}};
};

} // namespace Brackwell::Dockmere::FreeReward::Testing
