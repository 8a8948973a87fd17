/*
 * Checks the shortening of numbers to at most three leading digits with a k, m or b suffix. The
 * integer function is called directly, and the same result is expected through the ACR specifier
 * of a composite format. Floats and doubles are first brought to an int by RoundToInt and then
 * shortened. Argument types outside int, float and double raise a FormatError, and other
 * specifiers keep their standard meaning.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/extensions/AcronymedPrint.hpp"
#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/text/CompositeFormat.hpp"

using Brackwell::Platform::CompositeFormat;
using Brackwell::Platform::FormatError;
using Brackwell::Utils::AcronymedPrint;
using Brackwell::Utils::AcronymedPrintCustomFormatter;

namespace {

// Shorthand for the shared formatter instance.
const AcronymedPrintCustomFormatter& Acr() { return AcronymedPrintCustomFormatter::Instance(); }

// Digits are cut, not rounded: 1999 gives 1.99k and 99999 gives 99.9k, so a text never shows more
// than the real value's size. Trailing zeros go, as in 1500000 to 1.5m. INT_MIN is included
// because its magnitude does not fit an int.
TEST(AcronymedPrint, ShortTexts) {
    const struct {
        int Value;
        const char* Text;
    } cases[] = {
        {0, "0"},           {7, "7"},           {999, "999"},       {1000, "1k"},
        {1234, "1.23k"},    {1999, "1.99k"},    {9999, "9.99k"},    {99999, "99.9k"},
        {12345, "12.3k"},   {123456, "123k"},   {999999, "999k"},   {1500000, "1.5m"},
        {999999999, "999m"}, {1000000000, "1b"}, {2000000000, "2b"}, {INT_MAX, "2.14b"},
        {-50, "-50"},       {-1234, "-1.23k"},  {INT_MIN, "-2.14b"}, {1010, "1.01k"},
        {100000, "100k"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AcronymedPrint::ToString(c.Value), c.Text) << c.Value;
        EXPECT_EQ(CompositeFormat::Format(Acr(), "{0:ACR}", c.Value), c.Text) << c.Value;
    }
}

// A tie goes to the even neighbour: 2.5 to 2, 3.5 to 4, and -0.5 to 0 without a minus sign.
// Rounding comes before shortening, so 999.6 becomes 1000 and prints as 1k.
TEST(AcronymedPrintCustomFormatter, FloatsAndDoublesRoundTiesToEven) {
    EXPECT_EQ(CompositeFormat::Format(Acr(), "+{0:ACR}", 2.5f), "+2");
    EXPECT_EQ(CompositeFormat::Format(Acr(), "+{0:ACR}", 3.5f), "+4");
    EXPECT_EQ(CompositeFormat::Format(Acr(), "{0:ACR}", 1234.5), "1.23k");
    EXPECT_EQ(CompositeFormat::Format(Acr(), "{0:ACR}", -0.5), "0");
    EXPECT_EQ(CompositeFormat::Format(Acr(), "{0:ACR}", 999.6f), "1k");
}

TEST(AcronymedPrintCustomFormatter, OutOfRangeFloatsSaturateAndNaNIsZero) {
    const struct {
        double Value;
        int Expected;
    } cases[] = {
        {3e9, INT_MAX},
        {-3e9, INT_MIN},
        {2147483647.4, INT_MAX},
        {2147483647.6, INT_MAX},
        {-2147483648.4, INT_MIN},
        {-2147483649.0, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(AcronymedPrintCustomFormatter::RoundToInt(c.Value), c.Expected) << c.Value;
    EXPECT_EQ(CompositeFormat::Format(Acr(), "{0:ACR}", 1e20f), "2.14b");
    EXPECT_EQ(CompositeFormat::Format(Acr(), "{0:ACR}", -1e20), "-2.14b");
    EXPECT_EQ(CompositeFormat::Format(Acr(), "{0:ACR}", std::numeric_limits<float>::quiet_NaN()), "0");
}

TEST(AcronymedPrintCustomFormatter, OtherArgumentTypesFailNamingTheValue) {
    // Generic so that each argument reaches Format with its own type, which is what decides the
    // outcome.
    const auto expectFailure = [](auto arg, const std::string& text) {
        try {
            CompositeFormat::Format(Acr(), "{0:ACR}", arg);
            ADD_FAILURE() << "no error for " << text;
        } catch (const FormatError& e) {
            EXPECT_STREQ(e.what(), ("Argument " + text + " must be of (int/float/double) type.").c_str());
        }
    };
    expectFailure(std::int64_t{5000000000}, "5000000000");
    // A 64-bit 12 would fit an int but is refused as well: the type counts, not the value.
    expectFailure(std::int64_t{12}, "12");
    expectFailure(12u, "12");
    expectFailure(std::int16_t{3}, "3");
    expectFailure(std::string("coins"), "coins");
    expectFailure(true, "True");
}

TEST(AcronymedPrintCustomFormatter, OtherSpecifiersFormatAsUsual) {
    // F1 turns 2.25 into 2.3, so the standard specifier rounds this tie away from zero, unlike
    // ACR.
    EXPECT_EQ(CompositeFormat::Format(Acr(), "{0:N0} / {1:ACR} / {2} / {3:F1}", 1234, 1234, 1234, 2.25),
              "1,234 / 1.23k / 1234 / 2.3");
    // The specifier is case-sensitive; "acr" is no standard specifier either.
    EXPECT_THROW(CompositeFormat::Format(Acr(), "{0:acr}", 1234), FormatError);
    // A null argument prints as nothing and is not reported as a wrong type.
    EXPECT_EQ(CompositeFormat::Format(Acr(), "[{0:ACR}]", nullptr), "[]");
    EXPECT_EQ(Acr().GetFormat(Brackwell::Platform::FormatType::CustomFormatter), &Acr());
}

} // namespace
