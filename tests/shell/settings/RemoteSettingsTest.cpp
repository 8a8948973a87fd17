/*
 * Checks how typed config lookups behave when the provider's text is missing, malformed or out of
 * range. A lookup enters the caching service, which on a miss goes through the configs service to
 * the remote source, and the text that comes back is converted to the requested type. The first
 * test uses the shipped source; the others use a map-backed one whose answers can change between
 * lookups, which is what makes the caching visible.
 */
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "shell/settings/CachingConfigsService.hpp"
#include "shell/settings/ConfigsServiceExtension.hpp"
#include "shell/settings/DockmereConfigKeys.hpp"
#include "shell/settings/RemoteSettingsConfigsService.hpp"
#include "shell/settings/RemoteSettingsService.hpp"

using namespace Brackwell::Dockmere::Settings;
using Brackwell::Platform::LogCapture;
using Brackwell::Platform::LogLevel;

namespace {

// A provider that answers from a map and counts the questions it was asked.
class AnsweringSource : public RemoteSettingsService {
public:
    // The transparent std::less<> lets find take the string_view key as it is, without building a
    // std::string.
    std::map<std::string, std::string, std::less<>> Answers;
    int Questions = 0;

    // Ignores the caller's fallback: a key that is not in the map gives nullopt. The count goes up
    // on hits and misses alike, so a lookup answered by a cache shows as a count that stands
    // still.
    std::optional<std::string> GetRemoteConfigsValueAsString(std::string_view key, std::optional<std::string>) override {
        ++Questions;
        auto it = Answers.find(key);
        if (it == Answers.end()) return std::nullopt;
        return it->second;
    }
};

// Built afresh for each case, so no answer and no cached value carries over from one case to the
// next.
struct Stack {
    // Has to stay above Configs: members are initialised in declaration order, and the initialiser
    // of Configs passes this pointer on.
    std::shared_ptr<AnsweringSource> Source = std::make_shared<AnsweringSource>();
    std::shared_ptr<CachingConfigsService> Configs =
        std::make_shared<CachingConfigsService>(std::make_shared<RemoteSettingsConfigsService>(Source));
};

TEST(RemoteSettingsTest, ShippedSourceAnswersNothingSoEveryFeatureTakesItsDefault) {
    auto source = std::make_shared<RemoteSettingsService>();
    CachingConfigsService configs(std::make_shared<RemoteSettingsConfigsService>(source));

    // Starts at 99 so that the check for 0 proves a failed lookup overwrites the caller's variable
    // instead of leaving it.
    int balanceVer = 99;
    EXPECT_FALSE(configs.TryGet(DockmereConfigKeys::BalanceVer, balanceVer));
    EXPECT_EQ(balanceVer, 0);
    std::string text = "stale";
    EXPECT_FALSE(configs.TryGet("anything", text));
    EXPECT_EQ(text, "");
    for (auto key : {DockmereConfigKeys::OfflineProfitEnabled, DockmereConfigKeys::FreeRewardEnabled,
                     DockmereConfigKeys::DepartureBonusEnabled}) {
        // Each key is tried with both defaults, so a result that is fixed to true or false would
        // fail one of the two lines.
        EXPECT_FALSE(ConfigsServiceExtension::GetBooleanFromIntOrDefault(configs, key, false)) << key;
        EXPECT_TRUE(ConfigsServiceExtension::GetBooleanFromIntOrDefault(configs, key, true)) << key;
    }
    EXPECT_EQ(source->GetRemoteConfigVersion(), "-1");
    EXPECT_EQ(source->GetAbTestingId(), "");
    EXPECT_EQ(source->GetAbTestingVariantId(), "");
    // The default handed in does not come back from the shipped source, so falling back is left to
    // the callers above it.
    EXPECT_FALSE(source->GetRemoteConfigsValueAsString("ver", std::string("default")).has_value());
}

TEST(RemoteSettingsTest, ExtraRewardSwitchFollowsTheIntAnswer) {
    struct Case {
        std::optional<std::string> Answer;
        bool Default;
        bool Expected;
    };
    // The first three cases have a default opposite to the expected result, so they cannot pass by
    // falling back. A negative answer switches the feature on just as 1 does: -3 gives true.
    for (const Case& c : {Case{"1", false, true}, Case{"0", true, false}, Case{"-3", false, true},
                          Case{std::nullopt, true, true}, Case{std::nullopt, false, false}, Case{"", true, true}}) {
        Stack stack;
        // A case without an answer leaves the key out of the map, so the source returns nullopt
        // rather than some text.
        if (c.Answer) stack.Source->Answers["ExtraReward"] = *c.Answer;
        EXPECT_EQ(ConfigsServiceExtension::GetBooleanFromIntOrDefault(*stack.Configs, "ExtraReward", c.Default), c.Expected)
            << "answer '" << c.Answer.value_or("<none>") << "'";
    }
}

TEST(RemoteSettingsTest, ConvertsWholeTextsOnlyAndLeavesTheZeroOnFailure) {
    struct Case {
        const char* Text;
        std::optional<int> Int;
        std::optional<double> Double;
        std::optional<bool> Bool;
    };
    // Each row holds a text and what it must read as; nullopt means that lookup fails. Outer
    // spaces and a plus sign are accepted. 2147483648 is one past the largest int, so it reads
    // only as a double, and 1e3 is refused as an int although its value is whole. 1e400 is beyond
    // a double's range.
    const Case cases[] = {
        {"42", 42, 42.0, std::nullopt},
        {" -7 ", -7, -7.0, std::nullopt},
        {"+5", 5, 5.0, std::nullopt},
        {"2147483647", 2147483647, 2147483647.0, std::nullopt},
        {"2147483648", std::nullopt, 2147483648.0, std::nullopt},
        {"0.5", std::nullopt, 0.5, std::nullopt},
        {"1e3", std::nullopt, 1000.0, std::nullopt},
        {"12x", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt, std::nullopt},
        {"True", std::nullopt, std::nullopt, true},
        {"fALSE", std::nullopt, std::nullopt, false},
        {"yes", std::nullopt, std::nullopt, std::nullopt},
        {"1", 1, 1.0, std::nullopt},
    };
    for (const Case& c : cases) {
        Stack stack;
        stack.Source->Answers["Key"] = c.Text;
        LogCapture log;
        // The starting values differ from zero and false, so the checks below notice if a failed
        // lookup leaves them alone.
        int i = -1;
        double d = -1;
        bool b = true;
        // One key is asked for as four types in turn, so a failure for one type must not spoil the
        // next: "0.5" fails as an int and still reads as 0.5.
        EXPECT_EQ(stack.Configs->TryGet("Key", i), c.Int.has_value()) << c.Text;
        EXPECT_EQ(i, c.Int.value_or(0)) << c.Text;
        EXPECT_EQ(stack.Configs->TryGet("Key", d), c.Double.has_value()) << c.Text;
        EXPECT_EQ(d, c.Double.value_or(0.0)) << c.Text;
        EXPECT_EQ(stack.Configs->TryGet("Key", b), c.Bool.has_value()) << c.Text;
        EXPECT_EQ(b, c.Bool.value_or(false)) << c.Text;
        std::string s;
        EXPECT_TRUE(stack.Configs->TryGet("Key", s));
        // The text comes back unchanged, so " -7 " keeps the spaces that the number lookups
        // accept.
        EXPECT_EQ(s, c.Text);
    }
}

TEST(RemoteSettingsTest, FloatRefusesWhatASingleCannotHold) {
    Stack stack;
    stack.Source->Answers["Small"] = "0.25";
    // The largest float is about 3.4e38, so 1e39 overflows it while fitting easily into a double.
    stack.Source->Answers["Huge"] = "1e39";
    float f = -1;
    EXPECT_TRUE(stack.Configs->TryGet("Small", f));
    EXPECT_EQ(f, 0.25f);
    LogCapture log;
    EXPECT_FALSE(stack.Configs->TryGet("Huge", f));
    EXPECT_EQ(f, 0.0f);
    double d = 0;
    EXPECT_TRUE(stack.Configs->TryGet("Huge", d));
    EXPECT_EQ(d, 1e39);
}

TEST(RemoteSettingsTest, UnparsableAnswerIsNoAnswerWithAWarningNamingTheKeyAndIsNotCached) {
    Stack stack;
    stack.Source->Answers["BalanceVer"] = "two";
    LogCapture log;
    int value = 5;
    EXPECT_FALSE(stack.Configs->TryGet("BalanceVer", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "BalanceVer")) << "the warning names the key";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "two"));

    // Once the provider answers properly, the next lookup gets it.
    stack.Source->Answers["BalanceVer"] = "2";
    EXPECT_TRUE(stack.Configs->TryGet("BalanceVer", value));
    EXPECT_EQ(value, 2);
}

TEST(RemoteSettingsTest, AnsweredLookupsAreCachedPerTypeAndFailedOnesAskAgain) {
    Stack stack;
    stack.Source->Answers["Speed"] = "3";
    int i = 0;
    ASSERT_TRUE(stack.Configs->TryGet("Speed", i));
    stack.Source->Answers["Speed"] = "4";
    // Later counts start here, after the first int lookup. The float lookup asks once and the two
    // missing ones once each, which makes the 3 expected further down.
    const int asked = stack.Source->Questions;
    ASSERT_TRUE(stack.Configs->TryGet("Speed", i));
    EXPECT_EQ(i, 3) << "a cached answer stays, even though the source now says otherwise";
    EXPECT_EQ(stack.Source->Questions, asked) << "the cache answered";

    float f = 0;
    ASSERT_TRUE(stack.Configs->TryGet("Speed", f));
    EXPECT_EQ(f, 4.0f) << "an int lookup does not answer a float lookup of the same key";

    int missing = 0;
    EXPECT_FALSE(stack.Configs->TryGet("Missing", missing));
    EXPECT_FALSE(stack.Configs->TryGet("Missing", missing));
    EXPECT_EQ(stack.Source->Questions, asked + 3) << "failed lookups reach the source every time";
    stack.Source->Answers["Missing"] = "8";
    EXPECT_TRUE(stack.Configs->TryGet("Missing", missing));
    EXPECT_EQ(missing, 8);
}

TEST(RemoteSettingsTest, GetValueOrDefaultFallsBackOnlyWithoutAnAnswer) {
    Stack stack;
    stack.Source->Answers["Ratio"] = "0.75";
    // The answer 0.75 wins over the default 2.0. "Other" is not in the map, so the two calls below
    // return the default they were given.
    EXPECT_EQ(ConfigsServiceExtension::GetValueOrDefault(*stack.Configs, "Ratio", 2.0), 0.75);
    EXPECT_EQ(ConfigsServiceExtension::GetValueOrDefault(*stack.Configs, "Other", 2.0), 2.0);
    EXPECT_EQ(ConfigsServiceExtension::GetValueOrDefault(*stack.Configs, "Other", std::string("x")), "x");
}

} // namespace
