/*
 * Small helpers are checked here by value: time spans as text, searches in lists, interpolation by
 * axis and random picks from a range. The tests share no fixture, and most run a table of inputs
 * against expected results. The random test seeds the shared generator first, so its picks repeat
 * from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "platform/text/Random.hpp"
#include "shell/utils/RangeFloat.hpp"
#include "shell/utils/ReadOnlyListExtension.hpp"
#include "shell/utils/TimeSpanExtension.hpp"
#include "shell/utils/Vector2Util.hpp"

using namespace std::chrono_literals;
using Brackwell::Platform::Vector2;
using Brackwell::Utils::RangeFloat;
namespace ReadOnlyListExtension = Brackwell::Utils::ReadOnlyListExtension;
namespace TimeSpanExtension = Brackwell::Utils::TimeSpanExtension;
namespace Vector2Util = Brackwell::Utils::Vector2Util;

namespace {

TEST(TimeSpanExtensionTest, ShowsNonZeroLargerPartsAndAlwaysTheSeconds) {
    struct Case {
        std::chrono::milliseconds Span;
        const char* Expected;
    };
    // Days, hours and minutes that are zero are left out even between other parts, so 24h gives "1
    // days 0 sec" with no hours or minutes. Units are not put in the singular. Milliseconds are
    // cut off, so 1999ms gives "1 sec".
    const Case cases[] = {
        {45s, "45 sec"},
        {0s, "0 sec"},
        {24h, "1 days 0 sec"},
        {2h + 5min, "2 hours 5 min 0 sec"},
        {3min + 7s, "3 min 7 sec"},
        {48h + 1s, "2 days 1 sec"},
        {24h + 23h + 59min + 59s, "1 days 23 hours 59 min 59 sec"},
        {1999ms, "1 sec"},
        // A countdown past its end shows zero, never negative parts.
        {-(1h + 5min), "0 sec"},
        {-45s, "0 sec"},
        {-(24h + 1s), "0 sec"},
        {-1ms, "0 sec"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeSpanExtension::ToTimeString(c.Span), c.Expected) << c.Span.count() << " ms";
    }
    EXPECT_EQ(TimeSpanExtension::ToTimeString(std::chrono::duration<double>(61.9)), "1 min 1 sec")
        << "fractional seconds are dropped, not rounded";
}

TEST(ReadOnlyListExtensionTest, FindIndexGivesTheFirstMatchOrMinusOne) {
    const std::vector<int> values{1, 3, 8, 5, 8};
    // The value 8 is at 2 and at 4, and the first one counts.
    EXPECT_EQ(ReadOnlyListExtension::FindIndex(values, [](int v) { return v == 8; }), 2);
    EXPECT_EQ(ReadOnlyListExtension::FindIndex(values, [](int v) { return v > 100; }), -1);
    // The predicate accepts anything, so -1 can come only from the list being empty.
    EXPECT_EQ(ReadOnlyListExtension::FindIndex(std::vector<int>{}, [](int) { return true; }), -1);
    const std::array<std::string, 3> names{"gate", "dock", "gate"};
    EXPECT_EQ(ReadOnlyListExtension::FindIndex(names, [](const std::string& s) { return s == "gate"; }), 0);
}

TEST(ReadOnlyListExtensionTest, IndexOfUsesTheGivenEqualityOrTheTypesOwn) {
    const std::vector<std::string> names{"Gate", "Dock", "dock"};
    // The type's own equality minds case, so "Dock" at 1 is passed over for "dock" at 2.
    EXPECT_EQ(ReadOnlyListExtension::IndexOf(names, std::string("dock")), 2);
    auto sameFirstLetterIgnoringCase = [](const std::string& a, const std::string& b) {
        return std::tolower(a[0]) == std::tolower(b[0]);
    };
    // With the looser equality "Dock" already matches, so the answer moves from 2 to 1.
    EXPECT_EQ(ReadOnlyListExtension::IndexOf(names, std::string("dock"), sameFirstLetterIgnoringCase), 1);
    EXPECT_EQ(ReadOnlyListExtension::IndexOf(names, std::string("pier")), -1);
}

TEST(Vector2UtilTest, LerpsEachAxisByItsOwnClampedFactor) {
    const Vector2 a{2.0f, -4.0f};
    const Vector2 b{6.0f, 8.0f};
    struct Case {
        Vector2 T;
        Vector2 Expected;
    };
    // For t = (0.5, 0.25), x is 2 + 4 * 0.5 = 4 and y is -4 + 12 * 0.25 = -1. Factors outside 0 to
    // 1 are clamped for each axis alone: (-3, 7) acts as (0, 1) and (2, -0.5) as (1, 0).
    const Case cases[] = {
        {{0.0f, 1.0f}, {2.0f, 8.0f}},
        {{0.5f, 0.25f}, {4.0f, -1.0f}},
        {{-3.0f, 7.0f}, {2.0f, 8.0f}},
        {{2.0f, -0.5f}, {6.0f, -4.0f}},
    };
    for (const Case& c : cases) {
        const Vector2 result = Vector2Util::PerComponentLerp(a, b, c.T);
        EXPECT_FLOAT_EQ(result.x, c.Expected.x) << "t = (" << c.T.x << ", " << c.T.y << ")";
        EXPECT_FLOAT_EQ(result.y, c.Expected.y) << "t = (" << c.T.x << ", " << c.T.y << ")";
    }
}

TEST(RangeFloatTest, RandomPicksStayWithinTheBoundsEvenWhenSetReversed) {
    Brackwell::Platform::Random::Shared().SetSeed(7);
    for (const RangeFloat& range : {RangeFloat(1.5f, 4.0f), RangeFloat(4.0f, 1.5f)}) {
        // Both start on the wrong side of the range, low above 4 and high below 1.5, so the first
        // pick replaces both.
        float low = 10.0f, high = 0.0f;
        for (int i = 0; i < 500; ++i) {
            const float v = range.GetRandom();
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_GE(low, 1.5f);
        EXPECT_LE(high, 4.0f);
        // The lowest and highest 0.5 are each a fifth of the 2.5 wide range, so 500 even picks
        // reach both, while a pick stuck at one bound would fail.
        EXPECT_LT(low, 2.0f) << "picks spread over the range";
        EXPECT_GT(high, 3.5f);
    }
    // Equal bounds are a valid range and give that one value.
    EXPECT_FLOAT_EQ(RangeFloat(2.5f, 2.5f).GetRandom(), 2.5f);
}

} // namespace
