// Services a caller keeps after their game session has closed are released
// safely later, after the next launch has started: nothing of the closed
// session's engine is touched when they go.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/timescale/ITimeScaleService.hpp"
#include "level/level/ILevelService.hpp"
#include "platform/core/Engine.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"

namespace {

using namespace Brackwell;
using Dockmere::Testing::GameDriver;

TEST(SessionLifetimeTest, ServicesKeptPastTheirSessionAreReleasedSafelyDuringTheNextLaunch) {
    GameDriver driver;
    driver.Boot();
    ASSERT_TRUE(driver.WaitForGameplay());
    auto* gameplay = driver.Engine().FindScene("Gameplay");
    ASSERT_NE(gameplay, nullptr);
    std::shared_ptr<Dockmere::Level::ILevelService> level =
        driver.Session().Context().SceneContainer(*gameplay)->Resolve<Dockmere::Level::ILevelService>();
    std::shared_ptr<Zorvik::TimeScale::ITimeScaleService> timeScale =
        driver.Session().Context().Project().Resolve<Zorvik::TimeScale::ITimeScaleService>();
    driver.Close();

    driver.Boot();
    ASSERT_TRUE(driver.WaitForGameplay());
    level.reset();
    timeScale.reset();
    driver.Session().RunFor(1.0);
    EXPECT_FALSE(driver.Session().IsFinished());
}

} // namespace
