/*
 * Checks text formatting with numbered items such as {0:N0}, and the number rules behind their
 * specifiers. Most tests are tables run in a loop, with the input or specifier printed on failure.
 * The first group goes through CompositeFormat and covers escapes, broken texts and the kinds of
 * argument; the second calls NumberFormatter directly with a FormatArg. The last test puts a
 * custom provider in front of the standard rules.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/text/CompositeFormat.hpp"
#include "platform/text/ICustomFormatter.hpp"
#include "platform/text/NumberFormatter.hpp"

using namespace Brackwell::Platform;

namespace Harbour {
enum class Berth { North, South, Unlisted };
// Sits in the enum's namespace so that argument-dependent lookup can find it. An empty name means
// "no name", and the value is then printed as a number.
std::string_view EnumName(Berth berth) {
    switch (berth) {
    case Berth::North: return "North";
    case Berth::South: return "South";
    default: return "";
    }
}
// Has no EnumName, so its number is printed, also under G.
enum class Plain { A = 4 };

struct Ticket {
    std::string ToString() const { return "T-7"; }
};
} // namespace Harbour

namespace {

struct FormatCase {
    std::string Format;
    std::string Expected;
};

TEST(CompositeFormat, EscapesAndItems) {
    // Doubled braces stand for one literal brace. In the triple case the outer pairs become { and
    // } and the inner {0} is a real item, giving {7}.
    const FormatCase cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"{{}}", "{}"},
        {"{{0}}", "{0}"},
        {"{{{0}}}", "{7}"},
        {"a{0}b{1}c{0}", "a7bxc7"},
        {"{1}{0}", "x7"},
        {"{0:}", "7"},
        {"{0 }", "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(CompositeFormat::Format(c.Format, 7, "x"), c.Expected) << c.Format;
}

TEST(CompositeFormat, MalformedTextsAndMissingArgumentsFail) {
    // One argument is passed, so {1} and {2} are well formed but point past it. A comma with a
    // width is refused too, and the long index doesn't fit 32 bits. In "{{0}" the opening pair is
    // an escape, which leaves a lone closing brace.
    const std::string cases[] = {
        "{",      "}",       "a}b",   "{0",      "{0:N0",  "{x}",   "{}",     "{-1}",
        "{0,5}",  "{0,-5:N}", "{2}",  "{1}",     "{0:N{1}}", "{{0}", "{0}}",   "{99999999999}",
    };
    for (const auto& c : cases) {
        EXPECT_THROW(CompositeFormat::Format(c, 1), FormatError) << c;
    }
}

TEST(CompositeFormat, MessageNamesTheProblemAndTheText) {
    try {
        CompositeFormat::Format("Coins: {1}", 5);
        // Reached only if Format returns; without it a missing exception would pass unnoticed.
        FAIL() << "no error";
    } catch (const FormatError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("{1}"), std::string::npos) << message;
        EXPECT_NE(message.find("Coins: {1}"), std::string::npos) << message;
    }
}

TEST(CompositeFormat, ArgumentKinds) {
    const std::optional<int> none;
    const std::optional<int> some = 3;
    const char* nullText = nullptr;
    const Guid guid = Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(CompositeFormat::Format("{0}/{1}", true, false), "True/False");
    // A null pointer, an empty optional and a null C string each give empty text, while a filled
    // optional prints its value.
    EXPECT_EQ(CompositeFormat::Format("[{0}][{1}][{2}][{3}]", nullptr, none, some, nullText), "[][][3][]");
    EXPECT_EQ(CompositeFormat::Format("{0}", guid), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(CompositeFormat::Format("{0}{1}{2}", std::string("ab"), std::string_view("cd"), 'e'), "abcde");
    EXPECT_EQ(CompositeFormat::Format("{0}", Harbour::Ticket{}), "T-7");
    // South has the value 1, and D asks for the number even though a name exists. Unlisted has an
    // empty name and falls back to 2.
    EXPECT_EQ(CompositeFormat::Format("{0} {1:D} {2}", Harbour::Berth::South, Harbour::Berth::South,
                                      Harbour::Berth::Unlisted),
              "South 1 2");
    EXPECT_EQ(CompositeFormat::Format("{0} {0:G}", Harbour::Plain::A), "4 4");
    EXPECT_THROW(CompositeFormat::Format("{0:N2}", Harbour::Berth::North), FormatError);
}

TEST(CompositeFormat, IntegersOfEveryWidth) {
    // The 8-bit types are character types in C++, yet they must print as numbers, unlike the plain
    // char 'e' above.
    EXPECT_EQ(CompositeFormat::Format("{0} {1} {2} {3}", std::int8_t(-128), std::uint8_t(255), std::int16_t(-32768),
                                      std::uint16_t(65535)),
              "-128 255 -32768 65535");
    EXPECT_EQ(CompositeFormat::Format("{0} {1}", INT_MIN, UINT_MAX), "-2147483648 4294967295");
    EXPECT_EQ(CompositeFormat::Format("{0} {1}", std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::uint64_t>::max()),
              "-9223372036854775808 18446744073709551615");
    // The magnitude of the smallest 64-bit value doesn't fit a signed 64-bit integer, so grouping
    // its digits can't rely on plain negation.
    EXPECT_EQ(CompositeFormat::Format("{0:N0}", std::numeric_limits<std::int64_t>::min()),
              "-9,223,372,036,854,775,808");
}

// The literal's type decides what FormatArg holds, so 1, 1.5 and 1.5f test different paths.
// Expected stays empty in tables where the call must throw.
struct SpecifierCase {
    FormatArg Arg;
    std::string Specifier;
    std::string Expected;
};

TEST(NumberFormatter, IntegerSpecifiers) {
    // D pads the digits and does not count the sign, so -7 becomes -007. P multiplies by 100
    // first. G3 uses an exponent only when the number has more than three digits, and drops
    // trailing zeros: 99999 rounds to 1.00E+05 and prints as 1E+05.
    const SpecifierCase cases[] = {
        {1234, "N0", "1,234"},
        {1234, "N", "1,234.00"},
        {-1234567, "N1", "-1,234,567.0"},
        {999, "N0", "999"},
        {0, "N0", "0"},
        {7, "D3", "007"},
        {-7, "D3", "-007"},
        {12345, "D3", "12345"},
        {42, "D", "42"},
        {5, "F", "5.00"},
        {5, "F0", "5"},
        {1, "P0", "100%"},
        {-3, "P1", "-300.0%"},
        {0, "P", "0.00%"},
        {12345, "G", "12345"},
        {12345, "G3", "1.23E+04"},
        {12355, "G3", "1.24E+04"},
        {12350, "G3", "1.24E+04"}, // half away from zero
        {99999, "G3", "1E+05"},
        {-12345, "g2", "-1.2e+04"},
        {123, "G3", "123"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormatter::Format(c.Arg, c.Specifier), c.Expected) << c.Specifier;
}

TEST(NumberFormatter, FloatingSpecifiers) {
    // Without a specifier a double shows up to 15 significant digits and a float up to 7, which
    // hides binary noise: 0.1 + 0.2 gives 0.3, and 16777216.0f is rounded to 1.677722E+07. A float
    // treated as a double would print 0.1f as 0.100000001490116. NaN and the infinities ignore the
    // specifier.
    const SpecifierCase cases[] = {
        {0.5, "P0", "50%"},
        {0.125, "P0", "13%"},       // exact tie 12.5 goes away from zero
        {0.125, "P1", "12.5%"},
        {-0.5, "P0", "-50%"},
        {2.5, "F0", "3"},           // exact tie; printf alone would give 2
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},
        {2.675, "F2", "2.67"},      // the double lies below the tie
        {1.005, "F2", "1.00"},
        {1234.5678, "N2", "1,234.57"},
        {1234567.0, "N0", "1,234,567"},
        {-0.001, "F2", "0.00"},     // rounds to zero: no minus sign
        {9.995, "F2", "9.99"},
        {9.9951, "F2", "10.00"},
        {3.14159, "F", "3.14"},
        {1e21, "F0", "1000000000000000000000"},
        {0.1 + 0.2, "", "0.3"},
        {1.0 / 3.0, "", "0.333333333333333"},
        {123456789012345678.0, "", "1.23456789012346E+17"},
        {100.0, "", "100"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-2.5e-7, "", "-2.5E-07"},
        {0.0, "", "0"},
        {1234.5678, "G3", "1.23E+03"},
        {1234.5678, "G5", "1234.6"},
        {0.000123456, "g2", "0.00012"},
        {2.5, "G1", "3"},
        {3.5f, "", "3.5"},
        {0.1f, "", "0.1"},
        {1.0f / 3.0f, "", "0.3333333"},
        {16777216.0f, "", "1.677722E+07"},
        {2.5f, "F0", "3"},
        {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
        {std::numeric_limits<double>::infinity(), "", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "N0", "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormatter::Format(c.Arg, c.Specifier), c.Expected) << c.Specifier;
}

TEST(NumberFormatter, UnknownOrMisusedSpecifiersFail) {
    // D needs an integer, so it fails for 1.5 although it works for whole numbers; picture formats
    // such as 0.00 are not supported.
    const SpecifierCase cases[] = {
        {1, "X", ""}, {1, "ACR", ""}, {1, "N-1", ""}, {1, "N100", ""}, {1, "0.00", ""},
        {1.5, "D2", ""}, {1.5f, "E", ""}, {1.5, "Nx", ""},
    };
    for (const auto& c : cases) EXPECT_THROW(NumberFormatter::Format(c.Arg, c.Specifier), FormatError) << c.Specifier;
}

// Takes "shout" items and leaves every other one to the standard rules.
class ShoutFormatter final : public IFormatProvider, public ICustomFormatter {
public:
    // One object plays both roles: as the provider it hands itself out as the formatter, whatever
    // type is asked for.
    const ICustomFormatter* GetFormat(FormatType) const override { return this; }
    std::optional<std::string> Format(std::string_view format, const FormatArg& arg,
                                      const IFormatProvider* provider) const override {
        // The formatter must be given the same provider that the caller passed in.
        EXPECT_EQ(provider, this);
        // An empty optional means "not mine" and sends the item on to the standard rules.
        if (format != "shout") return std::nullopt;
        return NumberFormatter::ToText(arg) + "!";
    }
};

TEST(CompositeFormat, ProviderTakesItsItemsAndLeavesTheRest) {
    ShoutFormatter shout;
    EXPECT_EQ(CompositeFormat::Format(shout, "{0:shout} {1:N0} {{{0}}}", "ahoy", 1234), "ahoy! 1,234 {ahoy}");
    EXPECT_THROW(CompositeFormat::Format("{0:shout}", 5), FormatError); // unknown without the provider
}

} // namespace
