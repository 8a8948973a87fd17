/*
 * Checks the service that multiplies the factors of its live handles into the time scale of a
 * Time. A handle passes each real change of its factor on to the service, which refreshes the
 * clock; disposing or dropping the handle takes the factor out again. Disposing the service puts
 * the clock back to 1 and cuts off handles that are still around. The last two tests cover the
 * length of the physics step and the clock of a whole Engine.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/timescale/EngineTimeScaleService.hpp"
#include "foundation/timescale/TimeScaleGamePauseService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Engine.hpp"

using namespace Brackwell::Zorvik::TimeScale;
using Brackwell::Platform::Time;

namespace {

class TimeScaleTest : public ::testing::Test {
protected:
    Time _time;
    std::shared_ptr<EngineTimeScaleService> _service = std::make_shared<EngineTimeScaleService>(false, _time);
};

} // namespace

TEST_F(TimeScaleTest, TimeScaleIsTheProductOfLiveFactors) {
    auto a = _service->CreateTimeScaleHandle();
    auto b = _service->CreateTimeScaleHandle();
    EXPECT_EQ(_time.TimeScale(), 1.0f);
    a->SetTimeScaleValue(0.5f);
    EXPECT_EQ(_time.TimeScale(), 0.5f);
    b->SetTimeScaleValue(2.0f);
    // 0.5 * 2 = 1; once a is disposed below, only b's 2 is left.
    EXPECT_EQ(_time.TimeScale(), 1.0f);
    a->Dispose();
    EXPECT_EQ(_time.TimeScale(), 2.0f);
    b.reset();
    EXPECT_EQ(_time.TimeScale(), 1.0f) << "dropping the last reference withdraws the factor";
}

TEST_F(TimeScaleTest, FactorChangesTellSubscribersUnlessApproximatelyEqual) {
    auto handle = _service->CreateTimeScaleHandle();
    std::vector<float> told;
    auto sub = handle->TimeScaleValueChanged([&](TimeScaleHandle& h, float v) {
        EXPECT_EQ(&h, handle.get());
        told.push_back(v);
    });
    struct Case {
        float Set;
        bool Tells;
        float Factor;
    };
    // The rows run in order on one handle, so each starts from the factor the row before left.
    // 1.0000001 lies about 1.2e-7 from 1 and counts as equal, while 0.999999, about 1e-6 away,
    // counts as a change.
    const Case cases[] = {
        {1.0000001f, false, 1.0f},
        {0.999999f, true, 0.999999f},
        {0.5f, true, 0.5f},
        {0.5f, false, 0.5f},
        {0.0f, true, 0.0f},
        {1e-45f, false, 0.0f},
        {-1.0f, false, 0.0f},  // clamped to the 0 it already holds
        {3.0f, true, 3.0f},
        {-2.0f, true, 0.0f},  // a negative factor freezes time, never reverses it
    };
    for (const auto& c : cases) {
        _time.SetTimeScale(7);  // shows whether the service refreshed
        const auto toldBefore = told.size();
        handle->SetTimeScaleValue(c.Set);
        EXPECT_EQ(told.size() - toldBefore, c.Tells ? 1u : 0u) << c.Set;
        EXPECT_EQ(handle->TimeScaleValue(), c.Factor) << c.Set;
        // A reported change overwrites the 7 with the new factor and a silent one leaves it, so
        // after the repeated 0.5 the clock still reads 7.
        EXPECT_EQ(_time.TimeScale(), c.Tells ? c.Factor : 7.0f) << c.Set;
    }
    // NaN is refused without touching the factor, which keeps the 0 that the last row's -2 was
    // clamped to.
    EXPECT_THROW(handle->SetTimeScaleValue(std::nanf("")), Brackwell::Platform::ArgumentOutOfRange);
    EXPECT_EQ(handle->TimeScaleValue(), 0.0f);
    sub.Dispose();
    handle->SetTimeScaleValue(0.25f);
    EXPECT_EQ(told.back(), 0.0f) << "an ended subscription hears nothing";
}

TEST_F(TimeScaleTest, OnlyTheFirstDisposalOfAHandleCounts) {
    int disposals = 0;
    {
        // A handle with no service behind it: the callback counts disposals, and the end of the
        // block adds the destructor's attempt.
        TimeScaleHandle bare([&](TimeScaleHandle&) { ++disposals; });
        bare.Dispose();
        bare.Dispose();
    }
    EXPECT_EQ(disposals, 1) << "neither a second Dispose nor destruction calls back again";

    auto a = _service->CreateTimeScaleHandle();
    auto b = _service->CreateTimeScaleHandle();
    a->SetTimeScaleValue(0.5f);
    b->SetTimeScaleValue(0.5f);
    a->Dispose();
    // Both factors are 0.5, so a second withdrawal by value would take b's and bring the clock to
    // 1.
    a->Dispose();
    EXPECT_EQ(_time.TimeScale(), 0.5f) << "the second disposal must not withdraw another factor";
    EXPECT_TRUE(a->IsDisposed());
}

TEST_F(TimeScaleTest, DisposedServiceRestoresScaleRefusesHandlesAndIgnoresOldOnes) {
    auto live = _service->CreateTimeScaleHandle();
    // Time is frozen when the service goes, so the 1 expected next can only come from the
    // disposal.
    live->SetTimeScaleValue(0);
    _service->Dispose();
    EXPECT_EQ(_time.TimeScale(), 1.0f);
    EXPECT_THROW(_service->CreateTimeScaleHandle(), Brackwell::Platform::ObjectDisposed);
    live->SetTimeScaleValue(0.25f);
    live->Dispose();
    EXPECT_EQ(_time.TimeScale(), 1.0f);

    // The temporary shared_ptr is the test's only reference to this service and ends with the
    // statement, while the handle lives on.
    auto outliving = std::make_shared<EngineTimeScaleService>(false, _time)->CreateTimeScaleHandle();
    outliving->SetTimeScaleValue(0.5f);  // its service is gone: nothing may be called
    outliving.reset();
    EXPECT_EQ(_time.TimeScale(), 1.0f);
}

TEST(TimeScalePhysicsStep, StepLengthFollowsTheScaleOnlyWhenAsked) {
    for (bool scaleStep : {false, true}) {
        Time time;
        time.SetFixedDeltaTime(0.02f);
        {
            // The inner block ends the handle first and then the service, so the checks after it
            // see what destruction leaves on the clock.
            EngineTimeScaleService service(scaleStep, time);
            auto handle = service.CreateTimeScaleHandle();
            handle->SetTimeScaleValue(0.5f);
            EXPECT_FLOAT_EQ(time.FixedDeltaTime(), scaleStep ? 0.01f : 0.02f) << scaleStep;
            // At 0 no step runs; the length keeps its last valid value.
            EXPECT_NO_THROW(handle->SetTimeScaleValue(0));
            EXPECT_EQ(time.TimeScale(), 0.0f);
            EXPECT_FLOAT_EQ(time.FixedDeltaTime(), scaleStep ? 0.01f : 0.02f) << scaleStep;
        }
        EXPECT_EQ(time.FixedDeltaTime(), 0.02f) << scaleStep << ": disposal restores the step";
        EXPECT_EQ(time.TimeScale(), 1.0f);
    }
}

// Of the two half-second steps only the one after the disposal moves game time, which therefore
// ends at 0.5 and not 1.0.
TEST(TimeScaleEngine, DrivesTheEnginesClock) {
    Brackwell::Platform::Engine engine;
    EngineTimeScaleService service(false, engine.GetTime());
    auto handle = service.CreateTimeScaleHandle();
    handle->SetTimeScaleValue(0);
    engine.Step(0.5);
    EXPECT_EQ(engine.GetTime().GameTime(), 0.0);
    handle->Dispose();
    engine.Step(0.5);
    EXPECT_EQ(engine.GetTime().GameTime(), 0.5);
}
