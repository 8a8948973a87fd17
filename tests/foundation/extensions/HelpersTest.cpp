/*
 * Covers small independent helpers: cancelling and disposing token sources, summing and shuffling
 * lists, adding vectors, rounding for display, ordinal suffixes and integer powers. The tests
 * share no state, and the cases concentrate on limits and repeated calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/extensions/CancellationTokenSourceExtension.hpp"
#include "foundation/extensions/IntMath.hpp"
#include "foundation/extensions/ListExtension.hpp"
#include "foundation/extensions/OrdinalNumbersPrint.hpp"
#include "foundation/extensions/PrettyRounding.hpp"
#include "foundation/extensions/Vector3Extension.hpp"
#include "platform/core/Exceptions.hpp"

using namespace Brackwell::Utils;
using namespace Brackwell::Utils::Extensions;
using Brackwell::Platform::CancellationTokenSource;

namespace {

TEST(CancellationTokenSourceExtension, CancelsRegisteredWorkThenDisposesOnce) {
    CancellationTokenSource cts;
    int cancelled = 0;
    auto registration = cts.Token().Register([&] { ++cancelled; });
    // The order shows in the count: the registered callback has to run before disposal. The second
    // call below finds the source disposed and must neither throw nor run the callback again.
    CancelThenDispose(cts);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(cts.IsDisposed());
    CancelThenDispose(cts);
    EXPECT_EQ(cancelled, 1);

    // An empty owner is accepted, so callers need no null check.
    std::unique_ptr<CancellationTokenSource> none;
    CancelThenDispose(none);
    auto owned = std::make_unique<CancellationTokenSource>();
    // Taken before the cancel, and still able to report it afterwards.
    const auto token = owned->Token();
    CancelThenDispose(owned);
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST(ListExtension, SumsAndHoldsIntOverflowAtTheBound) {
    EXPECT_EQ(SumNonAlloc(std::vector<int>{}), 0);
    EXPECT_EQ(SumNonAlloc(std::vector<int>{3, -1, 40}), 42);
    EXPECT_EQ(SumNonAlloc(std::vector<int>{INT_MAX, 1}), INT_MAX);
    EXPECT_EQ(SumNonAlloc(std::vector<int>{INT_MIN, -1}), INT_MIN);
    // The true total is INT_MAX again. Holding at the bound after each addition would give INT_MAX
    // - 1, so the limit applies to the final total.
    EXPECT_EQ(SumNonAlloc(std::vector<int>{INT_MAX, 1, -1}), INT_MAX);
    EXPECT_FLOAT_EQ(SumNonAlloc(std::vector<float>{0.5f, 0.25f}), 0.75f);
    EXPECT_DOUBLE_EQ(SumNonAlloc(std::vector<double>{1.5, -0.5}), 1.0);
}

TEST(ListExtension, ShuffleKeepsTheItemsAndFollowsTheSeed) {
    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    auto a = items;
    auto b = items;
    // Two generators with one seed must produce the same order.
    Brackwell::Platform::SystemRandom ra(5);
    Brackwell::Platform::SystemRandom rb(5);
    Shuffle(a, ra);
    Shuffle(b, rb);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, items);
    // Sorting back to 0..19 proves that no item was lost or doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, items);
    std::vector<int> one{9};
    Shuffle(one, ra);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(Vector3Extension, AddsComponentWise) {
    EXPECT_EQ(Add(glm::vec3(1, 2, 3), glm::vec3(0.5f, -2, 10)), glm::vec3(1.5f, 0, 13));
}

// The number of digits kept depends on the length: 999 and 1234 keep two, 12345 and 123456 keep
// three, 1234567 is back to two, and 15 keeps one. Single digits and negative values pass
// unchanged.
TEST(PrettyRounding, RoundsDownToTwoOrThreeLeadingDigits) {
    const std::pair<int, int> cases[] = {
        {-15, -15}, {7, 7},       {15, 10},          {999, 990},         {1234, 1200},
        {12345, 12300}, {123456, 123000}, {1234567, 1200000}, {INT_MAX, 2100000000},
    };
    for (auto [source, expected] : cases) EXPECT_EQ(PrettyRounding::Round(source), expected) << source;
}

// The last digit picks the suffix, except that endings 11 to 13 take "th": 21 gives 21st but 111
// gives 111th. Zero and negative numbers get no suffix.
TEST(OrdinalNumbersPrint, Suffixes) {
    const std::pair<int, const char*> cases[] = {
        {-3, "-3"}, {0, "0"},       {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},
        {11, "11th"}, {12, "12th"}, {13, "13th"},   {21, "21st"},   {22, "22nd"}, {101, "101st"},
        {111, "111th"}, {112, "112th"}, {1003, "1003rd"},
    };
    for (auto [num, text] : cases) EXPECT_EQ(OrdinalNumbersPrint::ToOrdinal(num), text) << num;
}

TEST(IntMath, DigitsAndPowers) {
    // A negative number counts as one digit whatever its size.
    EXPECT_EQ(IntMath::GetDigitsCount(-500), 1);
    EXPECT_EQ(IntMath::GetDigitsCount(9), 1);
    EXPECT_EQ(IntMath::GetDigitsCount(10), 2);
    EXPECT_EQ(IntMath::GetDigitsCount(INT_MAX), 10);
    // The largest power of ten that fits an int.
    EXPECT_EQ(IntMath::Pow(10, 9), 1000000000);
    EXPECT_EQ(IntMath::Pow(-3, 3), -27);
    EXPECT_EQ(IntMath::Pow(7, 0), 1);
    EXPECT_EQ(IntMath::Pow(2, 31), INT_MIN); // wraps, as documented
    EXPECT_THROW(IntMath::Pow(2, -1), Brackwell::Platform::ArgumentOutOfRange);
}

} // namespace
