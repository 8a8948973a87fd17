/*
 * Checks two seeded generators for repeatable sequences and for the exact ends of their ranges.
 * Pairs with equal seeds are drawn in step, since one extra draw on either side would shift all
 * later values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/text/Random.hpp"
#include "platform/text/SystemRandom.hpp"

using namespace Brackwell::Platform;

namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(7);
    b.SetSeed(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Value(), b.Value());
        ASSERT_EQ(a.Range(-5, 5), b.Range(-5, 5));
    }
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random random(1);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float f = random.Range(2.0f, -3.0f); // bounds in either order
        ASSERT_GE(f, -3.0f);
        ASSERT_LE(f, 2.0f);
        const int n = random.Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);
        ints.insert(n);
        // The first bound is included and the second is not, also when counting down: this gives 4
        // to 7.
        const int down = random.Range(7, 3);
        ASSERT_GT(down, 3);
        ASSERT_LE(down, 7);
        // The width of this range doesn't fit an int, so a plain subtraction of the bounds would
        // overflow.
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6}));
    // With equal bounds the excluded end gives way and the bound itself is returned.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(SystemRandom, SeededNextStaysInRange) {
    SystemRandom a(99);
    SystemRandom b(99);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int n = a.Next(5);
        ASSERT_EQ(n, b.Next(5));
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 5);
        seen.insert(n);
        const int any = a.Next();
        // Its value is unused; the draw keeps b level with a.
        b.Next();
        ASSERT_GE(any, 0);
        ASSERT_LT(any, INT_MAX);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(1), 0);
    EXPECT_THROW(a.Next(-1), ArgumentOutOfRange);
}

} // namespace
