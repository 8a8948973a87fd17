/*
 * Checks how holders of a pause, told apart by address, share one freeze of the clock. The pause
 * service sits on a real time scale service that drives a local Time, and the tests read the
 * result from that clock. Its scale stays 0 until the last holder lets go, then returns to the
 * product of the other factors. Disposal ends the pause whoever still holds it.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/timescale/EngineTimeScaleService.hpp"
#include "foundation/timescale/TimeScaleGamePauseService.hpp"
#include "platform/core/Exceptions.hpp"

using namespace Brackwell::Utils::GamePause;
using Brackwell::Platform::Time;
using Brackwell::Zorvik::TimeScale::EngineTimeScaleService;

namespace {

class GamePauseTest : public ::testing::Test {
protected:
    Time _time;
    // Built after _time and before _pause, and destroyed in the reverse order, so the clock
    // outlives both services that act on it.
    std::shared_ptr<EngineTimeScaleService> _timeScale = std::make_shared<EngineTimeScaleService>(false, _time);
    TimeScaleGamePauseService _pause{_timeScale};
    // These ints only supply distinct addresses to retain with; the tests never use their values.
    int _videoAd = 0;
    int _menu = 0;
};

} // namespace

TEST_F(GamePauseTest, TimeStaysFrozenWhileAnyRetainerHoldsThePause) {
    _pause.RetainPause(&_videoAd);
    EXPECT_EQ(_time.TimeScale(), 0.0f);
    _pause.RetainPause(&_menu);
    _pause.ReleasePause(&_videoAd);
    EXPECT_EQ(_time.TimeScale(), 0.0f);
    // A plain count of holders would reach zero here and let time run while _menu still holds the
    // pause.
    _pause.ReleasePause(&_videoAd);
    int stranger = 0;
    _pause.ReleasePause(&stranger);
    EXPECT_EQ(_time.TimeScale(), 0.0f) << "releasing twice or releasing a stranger changes nothing";
    _pause.ReleasePause(&_menu);
    EXPECT_EQ(_time.TimeScale(), 1.0f);
}

TEST_F(GamePauseTest, ReleaseReturnsToOtherFactorsAndARetainerMayPauseAgain) {
    auto slowMotion = _timeScale->CreateTimeScaleHandle();
    slowMotion->SetTimeScaleValue(0.5f);
    _pause.RetainPause(&_menu);
    EXPECT_EQ(_time.TimeScale(), 0.0f);
    _pause.ReleasePause(&_menu);
    EXPECT_EQ(_time.TimeScale(), 0.5f);
    _pause.RetainPause(&_menu);
    EXPECT_EQ(_time.TimeScale(), 0.0f);
}

TEST_F(GamePauseTest, RetainingTwiceIsAnErrorAndKeepsThePause) {
    _pause.RetainPause(&_menu);
    try {
        _pause.RetainPause(&_menu);
        FAIL() << "second retain accepted";
    } catch (const Brackwell::Platform::InvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Can't retain pause multiple times for single retainer");
    }
    _pause.ReleasePause(&_menu);
    EXPECT_EQ(_time.TimeScale(), 1.0f) << "one release ends the single pause held";
}

TEST_F(GamePauseTest, DisposedPauseUnfreezesAndRefusesNewRetainers) {
    _pause.RetainPause(&_videoAd);
    _pause.RetainPause(&_menu);
    _pause.Dispose();
    EXPECT_EQ(_time.TimeScale(), 1.0f);
    EXPECT_THROW(_pause.RetainPause(&_videoAd), Brackwell::Platform::ObjectDisposed);
    EXPECT_NO_THROW(_pause.ReleasePause(&_menu));
    _pause.Dispose();
    EXPECT_EQ(_time.TimeScale(), 1.0f);
}
