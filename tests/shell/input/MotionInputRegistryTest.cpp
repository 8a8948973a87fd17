/*
 * Checks how several motion inputs are merged into one value and how blocks silence it. The
 * registry averages the live inputs at the moment it is asked, and returns zero while at least one
 * block is held. Blocks are tokens that lower the count when disposed, so the tests hold, release
 * and outlive them in different orders.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "shell/input/MotionInputRegistry.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Input;

namespace {

// An input with a value set by the test. It is a real component so that destroying its object
// makes the registry's handle to it go dead.
class FixedInput : public ComponentBase<FixedInput>, public IMotionInput {
public:
    Vector2 InputValue() const override { return Value; }
    Vector2 Value{0.0f, 0.0f};
};

class MotionInputRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        a = &engine.CreateObject("A").AddComponent<FixedInput>();
        b = &engine.CreateObject("B").AddComponent<FixedInput>();
        a->Value = {1, 0};
        b->Value = {0, 0.5f};
    }
    static Handle<IMotionInput> Of(FixedInput* input) { return Handle<IMotionInput>(input); }

    Engine engine;
    FixedInput* a = nullptr;
    FixedInput* b = nullptr;
};

} // namespace

TEST_F(MotionInputRegistryTest, CombinedInputIsTheMeanOfDistinctLiveInputs) {
    // With no inputs there is nothing to divide by, so the mean has to be answered as zero and not
    // as NaN.
    EXPECT_EQ(MotionInputRegistry({}).CalculateInputValue(), (Vector2{0, 0})) << "no inputs";

    MotionInputRegistry registry({Of(a), Of(b), Of(a)});
    EXPECT_EQ(registry.InputCount(), 2u) << "an input listed twice counts once";
    // The sum (1, 0.5) over two inputs gives (0.5, 0.25). Counting the repeated one would give
    // (2/3, 1/6).
    EXPECT_EQ(registry.CalculateInputValue(), (Vector2{0.5f, 0.25f}));

    Destroy(b->GetGameObject());
    // Destruction takes effect during a frame, so one step must run before the input is really
    // gone. The divisor then drops to one as well, which restores the full (1, 0).
    engine.Step(1.0 / 30);
    EXPECT_EQ(registry.CalculateInputValue(), (Vector2{1, 0})) << "a destroyed input no longer counts";
}

TEST_F(MotionInputRegistryTest, InputReturnsOnlyWhenTheLastBlockIsReleased) {
    MotionInputRegistry registry({Of(a)});
    Disposable first = registry.CreateBlock();
    Disposable second = registry.CreateBlock();
    EXPECT_EQ(registry.CalculateInputValue(), (Vector2{0, 0})) << "two blocks held";
    first.Dispose();
    EXPECT_EQ(registry.CalculateInputValue(), (Vector2{0, 0})) << "one block still held";
    // A second disposal of the same token must do nothing. If it lowered the count again, it would
    // cancel the block still held by the other token.
    first.Dispose();
    EXPECT_EQ(registry.BlocksCount(), 1) << "disposing a block twice lowers the count once";
    second.Dispose();
    EXPECT_EQ(registry.CalculateInputValue(), (Vector2{1, 0}));
    EXPECT_EQ(registry.BlocksCount(), 0);
}

TEST_F(MotionInputRegistryTest, ABlockMayOutliveItsRegistry) {
    // Declared outside the inner scope so that the token is still held when the registry has been
    // destroyed. Its disposal must not reach back into that registry.
    Disposable block;
    {
        MotionInputRegistry registry({Of(a)});
        block = registry.CreateBlock();
    }
    EXPECT_NO_FATAL_FAILURE(block.Dispose());
}
