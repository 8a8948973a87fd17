/*
 * Checks that a JSON number converts to a C++ type only when that type can hold it, and otherwise
 * gives an empty optional. Each case is parsed from text, so the parser decides whether the number
 * arrives as an integer or as floating point.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/JsonNumber.hpp"

using Brackwell::Platform::JsonNumberAs;

namespace {

template <class T>
std::optional<T> As(const char* text) {
    return JsonNumberAs<T>(nlohmann::json::parse(text));
}

TEST(JsonNumberTest, NumbersConvertOnlyWhenTheTypeHoldsThem) {
    EXPECT_EQ(As<int>("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(As<int>("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(As<int>("2.75"), 2) << "a fraction is cut toward zero";
    EXPECT_EQ(As<int>("-2.75"), -2);
    EXPECT_EQ(As<std::uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(As<std::int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(As<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(As<float>("3.5e38"), std::nullopt) << "past the float range";
    EXPECT_FLOAT_EQ(*As<float>("-3.4e38"), -3.4e38f);
    EXPECT_DOUBLE_EQ(*As<double>("1e300"), 1e300);
    EXPECT_FLOAT_EQ(*As<float>("18446744073709551615"), 1.8446744e19f);

    // "2147483648.0" takes the floating-point path with the same value as the first case. The last
    // four are not numbers, and the quoted 7 must not be converted from its text.
    for (const char* text : {"2147483648", "-2147483649", "2e33", "-2e33", "2147483648.0", "1e308", "\"7\"", "true", "null", "[1]"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(As<int>(text), std::nullopt);
    }
    // 4294967296 is 2^32, one more than the type holds.
    for (const char* text : {"-1", "-0.5e10", "4294967296", "1e20"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(As<std::uint32_t>(text), std::nullopt);
    }
    // This is 2^63, one past the largest signed value, although it would fit an unsigned 64-bit
    // integer.
    EXPECT_EQ(As<std::int64_t>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(As<std::int64_t>("9.3e18"), std::nullopt);
    EXPECT_EQ(As<std::uint64_t>("1.9e19"), std::nullopt);
}

} // namespace
