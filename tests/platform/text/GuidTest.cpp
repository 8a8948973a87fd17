/*
 * Checks that a Guid reads its accepted spellings, refuses near misses, and prints in one
 * lowercase hyphenated form. The tables compare against that canonical text, and both ways of
 * parsing, throwing and non-throwing, must agree on each entry. Generated values, ordering and
 * hashing are covered at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "platform/core/Exceptions.hpp"
#include "platform/text/Guid.hpp"

using namespace Brackwell::Platform;

namespace {

constexpr const char* Canonical = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(Guid, ParseAcceptsEveryWrittenForm) {
    // Every entry spells the same value: case, hyphens, one matching pair of braces or
    // parentheses, and outer white space make no difference.
    const std::string accepted[] = {
        "0f8fad5b-d9cb-469f-a165-70867728950e",
        "0F8FAD5B-D9CB-469F-A165-70867728950E",
        "0f8fad5bd9cb469fa16570867728950e",
        "{0f8fad5b-d9cb-469f-a165-70867728950e}",
        "(0f8fad5b-d9cb-469f-a165-70867728950e)",
        "{0f8fad5bd9cb469fa16570867728950e}",
        "  \t0f8fad5b-D9cb-469f-a165-70867728950e\n",
        " {0F8FAD5BD9CB469FA16570867728950E} ",
    };
    for (const auto& text : accepted) {
        auto parsed = Guid::TryParse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(parsed->ToString(), Canonical) << text;
        EXPECT_EQ(Guid::Parse(text), *parsed);
    }
}

TEST(Guid, ParseRejectsEverythingElse) {
    // Several entries have a valid length on purpose, so counting characters is not enough. The
    // one with a missing hyphen gains a digit and stays at 36; the one starting with + keeps 32,
    // and its sign is something a general number parser would accept.
    const std::string rejected[] = {
        "",
        "   ",
        "0f8fad5b-d9cb-469f-a165-70867728950",     // a digit short
        "0f8fad5b-d9cb-469f-a165-70867728950e0",   // a digit long
        "0f8fad5bd9cb469fa16570867728950",
        "0f8fad5b-d9cb-469f-a165-70867728950g",    // not hex
        "0f8fad5bd9cb-469f-a165-70867728950e",     // hyphens partly missing
        "0f8fad5b-d9cb469f-a165-70867728950e0",
        "0f8fad5-bd9cb-469f-a165-70867728950e",    // hyphen misplaced
        "{0f8fad5b-d9cb-469f-a165-70867728950e",   // unclosed
        "0f8fad5b-d9cb-469f-a165-70867728950e}",
        "{0f8fad5b-d9cb-469f-a165-70867728950e)",  // mismatched
        "[0f8fad5b-d9cb-469f-a165-70867728950e]",
        "{{0f8fad5b-d9cb-469f-a165-70867728950e}}",
        "0f8fad5b-d9cb-469f-a165-70867728950e x",
        "0x0f8fad5bd9cb469fa16570867728950e",
        "+f8fad5bd9cb469fa16570867728950e",
    };
    for (const auto& text : rejected) {
        EXPECT_FALSE(Guid::TryParse(text).has_value()) << text;
        // Starts from a real value, so that a failed parse which resets its output would be
        // noticed.
        Guid untouched = Guid::Parse(Canonical);
        EXPECT_FALSE(Guid::TryParse(text, untouched)) << text;
        EXPECT_EQ(untouched.ToString(), Canonical) << "a failed parse must leave the result alone";
        EXPECT_THROW(Guid::Parse(text), FormatError) << text;
    }
}

TEST(Guid, NewGuidsAreVersion4AndDistinct) {
    std::unordered_set<Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Guid guid = Guid::NewGuid();
        const std::string text = guid.ToString();
        // Must be fatal, because the fixed positions below are indexed next.
        ASSERT_EQ(text.size(), 36u);
        // Position 14 opens the third group and holds the version. Position 19 opens the fourth,
        // where the two top variant bits are 10, which leaves only 8, 9, a or b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(Guid::Parse(text), guid);
        EXPECT_FALSE(guid.IsEmpty());
        EXPECT_TRUE(seen.insert(guid).second) << text;
    }
}

TEST(Guid, EmptyAndOrdering) {
    EXPECT_TRUE(Guid::Empty().IsEmpty());
    EXPECT_EQ(Guid(), Guid::Empty());
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(Guid::Parse("00000000000000000000000000000000"), Guid::Empty());
    // The two differ at opposite ends of the text, so the order must give the leading digits more
    // weight than the last one.
    const Guid low = Guid::Parse("00000000-0000-0000-0000-000000000001");
    const Guid high = Guid::Parse("10000000-0000-0000-0000-000000000000");
    EXPECT_LT(Guid::Empty(), low);
    EXPECT_LT(low, high);
    EXPECT_NE(std::hash<Guid>{}(low), std::hash<Guid>{}(high));
}

} // namespace
