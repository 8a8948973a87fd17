/*
 * Checks what reaches the analytics SDK after an event has passed through the common-payload
 * decorator and the sink. The decorator adds a nested "common_payload" filled by providers, and
 * the sink hands the SDK a dictionary borrowed from a pool that both share. Since pooled
 * dictionaries are cleared and used again, the fake SDK reads its events late, which exposes data
 * still shared with the caller or the pool. Further tests cover the soft-currency and
 * remote-settings providers, which read their source at each report, and the building of upgrade
 * names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/analytics/CommonPayloadAnalyticsServiceDecorator.hpp"
#include "foundation/analytics/CommonPayloadProvidersStorage.hpp"
#include "foundation/analytics/DictionaryPool.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/services/IAnalyticsSdk.hpp"
#include "shell/analytics/AnalyticsParameters.hpp"
#include "shell/analytics/AnalyticsSdkService.hpp"
#include "shell/analytics/RemoteSettingsCommonPayloadProvider.hpp"
#include "shell/analytics/SoftCurrencyCommonPayloadProvider.hpp"
#include "shell/settings/RemoteSettingsService.hpp"

using namespace Brackwell::Dockmere::Analytics;
using Brackwell::Platform::AnalyticsDictionary;
using Brackwell::Utils::Analytics::AnalyticsMessage;
using Brackwell::Utils::Analytics::CommonPayloadAnalyticsServiceDecorator;
using Brackwell::Utils::Analytics::CommonPayloadProvidersStorage;
using Brackwell::Utils::Analytics::DictionaryPool;

namespace {

// An SDK that keeps what it was handed as a plain copy and reads it later,
// the way an SDK that batches events would: nested dictionaries stay shared
// with whoever handed them over.
class DeferredReadingSdk : public Brackwell::Platform::IAnalyticsSdk {
public:
    struct Event {
        std::string Name;
        AnalyticsDictionary Params;
    };
    // Throws before storing, so a failed report leaves no event behind. Copying params copies the
    // pointers to nested dictionaries, not their contents.
    void Report(std::string_view name, const AnalyticsDictionary& params) override {
        if (Fail) throw Brackwell::Platform::InvalidOperation("transport down");
        Events.push_back({std::string(name), params});
    }
    void Flush() override { ++Flushes; }

    std::vector<Event> Events;
    int Flushes = 0;
    bool Fail = false;
};

// Adds one known entry, so the expected common payload can be written out in full.
class FixedProvider : public Brackwell::Utils::Analytics::ICommonPayloadProvider {
public:
    void AddPayload(AnalyticsMessage& payload) override { payload.Add("session_count", std::int32_t{3}); }
};

// The test keeps Sdk and Pool as well as the sink built on them, so it sees both what was sent and
// what was returned. Sink must be declared last because its initialiser uses the other two.
class AnalyticsSinkTest : public ::testing::Test {
protected:
    std::shared_ptr<DeferredReadingSdk> Sdk = std::make_shared<DeferredReadingSdk>();
    std::shared_ptr<DictionaryPool> Pool = std::make_shared<DictionaryPool>();
    std::shared_ptr<AnalyticsSdkService> Sink = std::make_shared<AnalyticsSdkService>(Sdk, Pool);
};

// Makes a new nested dictionary on each call. The comparisons with stored events therefore hold
// only because equality looks at nested contents and not at pointers.
std::shared_ptr<AnalyticsMessage> Nested(std::initializer_list<AnalyticsDictionary::Entry> entries) {
    return std::make_shared<AnalyticsMessage>(entries);
}

enum class TestUpgradeKind { AssistantCount, PlayerMoveSpeed };
std::string_view EnumName(TestUpgradeKind kind) {
    return kind == TestUpgradeKind::AssistantCount ? "AssistantCount" : "PlayerMoveSpeed";
}

} // namespace

TEST_F(AnalyticsSinkTest, WhatTheSdkKeepsDoesNotChangeWhenTheCallerReusesItsDictionaries) {
    auto inner = Nested({{"depth", std::int32_t{1}}});
    AnalyticsMessage message{{"Name", std::string("A1")}, {"inner", inner}};
    Sink->ReportEvent("Unlock", &message);

    // Changes the caller's data after the report: depth goes from 1 to 99 and the outer dictionary
    // is emptied. The SDK's copy must still hold depth 1 and the name.
    inner->Clear();
    inner->Add("depth", std::int32_t{99});
    message.Clear();

    ASSERT_EQ(Sdk->Events.size(), 1u);
    const auto& kept = Sdk->Events[0].Params;
    EXPECT_EQ(Sdk->Events[0].Name, "Unlock");
    EXPECT_EQ(kept, (AnalyticsDictionary{{"Name", std::string("A1")}, {"inner", Nested({{"depth", std::int32_t{1}}})}}))
        << "nested dictionaries must be copied, not shared";
}

TEST_F(AnalyticsSinkTest, TheCommonPayloadSurvivesTheDecoratorReturningItToThePool) {
    auto providers = std::make_shared<CommonPayloadProvidersStorage>();
    providers->AddPayloadProvider(std::make_shared<FixedProvider>());
    // The decorator and the sink draw on the same pool, so a payload returned after the first
    // report can be handed out again during the second.
    CommonPayloadAnalyticsServiceDecorator analytics(Sink, providers, Pool);

    AnalyticsMessage message{{"Level", std::int32_t{2}}};
    analytics.ReportEvent("DepartureReady", &message);
    // A null message still gets the common payload. Both events are checked only after this
    // report, so reuse of the first payload would show up in the first event.
    analytics.ReportEvent("game_start", nullptr);

    ASSERT_EQ(Sdk->Events.size(), 2u);
    EXPECT_EQ(Sdk->Events[0].Params,
              (AnalyticsDictionary{{"Level", std::int32_t{2}}, {"common_payload", Nested({{"session_count", std::int32_t{3}}})}}));
    EXPECT_EQ(Sdk->Events[1].Params, (AnalyticsDictionary{{"common_payload", Nested({{"session_count", std::int32_t{3}}})}}));
}

TEST_F(AnalyticsSinkTest, NoParametersReachTheSdkAsAnEmptyDictionaryAndFlushesPassThrough) {
    // The SDK takes a reference and cannot be given null, so the sink has to supply an empty
    // dictionary.
    Sink->ReportEvent("RateAppWillStart", nullptr);
    Sink->SendEventsBuffer();
    ASSERT_EQ(Sdk->Events.size(), 1u);
    EXPECT_TRUE(Sdk->Events[0].Params.Empty());
    EXPECT_EQ(Sdk->Flushes, 1);
}

TEST_F(AnalyticsSinkTest, EachReportBorrowsOnePooledDictionaryAndGivesItBackEvenWhenTheSdkFails) {
    AnalyticsMessage message{{"Amount", std::int64_t{5}}};
    Sink->ReportEvent("Drop", &message);
    Sink->ReportEvent("Drop", &message);
    // The first report returns its dictionary, leaving one free; the second takes that one and
    // returns it, so the number stays at 1 and does not grow to 2.
    EXPECT_EQ(Pool->FreeCount(), 1u) << "two reports in a row reuse one dictionary";

    Sdk->Fail = true;
    // The exception leaves through the sink, so the dictionary must be given back while the stack
    // unwinds. Otherwise each failed report would cost the pool one dictionary.
    EXPECT_THROW(Sink->ReportEvent("Drop", &message), Brackwell::Platform::InvalidOperation) << "SDK failures reach the caller";
    EXPECT_EQ(Pool->FreeCount(), 1u);
    // The failed report had filled it with "Amount"; a dictionary returned uncleared would carry
    // that entry into the next event.
    EXPECT_TRUE(Pool->Pop()->Empty()) << "the returned dictionary is cleared";
}

TEST_F(AnalyticsSinkTest, SoftCurrencyIsInThePayloadOnlyOnceTheWalletHoldsIt) {
    std::optional<int> wallet;
    auto providers = std::make_shared<CommonPayloadProvidersStorage>();
    providers->AddPayloadProvider(std::make_shared<FixedProvider>());
    // The provider gets a function that reads the local wallet by reference, so each assignment
    // below is seen by the next report without making a new provider.
    providers->AddPayloadProvider(std::make_shared<SoftCurrencyCommonPayloadProvider>([&] { return wallet; }));
    CommonPayloadAnalyticsServiceDecorator analytics(Sink, providers, Pool);

    analytics.ReportEvent("app_start", nullptr);
    wallet = 250;
    analytics.ReportEvent("game_start", nullptr);
    wallet = 0;
    analytics.ReportEvent("Drop", nullptr);

    ASSERT_EQ(Sdk->Events.size(), 3u);
    // Copies the nested payload out of event i. Get names the exact stored type, a shared pointer
    // to a message.
    auto payload = [&](int i) { return *Sdk->Events[i].Params.Get<std::shared_ptr<AnalyticsMessage>>("common_payload"); };
    EXPECT_FALSE(payload(0).ContainsKey("current_soft")) << "the wallet is not initialised at app start";
    EXPECT_EQ(payload(1), (AnalyticsDictionary{{"session_count", std::int32_t{3}}, {"current_soft", std::int32_t{250}}}));
    // An amount of 0 differs from no amount: the first report leaves the key out, while this one
    // must include it with the value 0.
    EXPECT_EQ(payload(2).Get<std::int32_t>("current_soft"), 0) << "an empty wallet still reports its amount";
}

// Remote settings whose caches a test fills, as a remote provider would.
class CachedRemoteSettings : public Brackwell::Dockmere::Settings::RemoteSettingsService {
public:
    // Replaces the whole cache on each call, so an earlier version does not survive. After "12", a
    // call with nullopt leaves a cache that exists but has no version entry, which is not the same
    // state as having no cache.
    void Cache(std::string abId, std::string variant, std::optional<std::string> version) {
        _abTestId = std::move(abId);
        _abTestVariantId = std::move(variant);
        _settingsCache.emplace();
        if (version) _settingsCache->emplace(std::string(VersionKey), *version);
    }
};

TEST_F(AnalyticsSinkTest, RemoteSettingsPayloadAddsTheAbTestIdsAndConfigVersionOrTheirEmptyFormsAtEachReport) {
    auto settings = std::make_shared<CachedRemoteSettings>();
    auto providers = std::make_shared<CommonPayloadProvidersStorage>();
    providers->AddPayloadProvider(std::make_shared<RemoteSettingsCommonPayloadProvider>(settings));
    CommonPayloadAnalyticsServiceDecorator analytics(Sink, providers, Pool);

    // The three reports meet the settings in three states: nothing cached, everything cached, and
    // cached without a version.
    analytics.ReportEvent("app_start", nullptr);
    settings->Cache("ab-7", "variant-b", "12");
    analytics.ReportEvent("game_start", nullptr);
    settings->Cache("ab-7", "variant-b", std::nullopt);
    analytics.ReportEvent("Drop", nullptr);

    ASSERT_EQ(Sdk->Events.size(), 3u);
    auto payload = [&](int i) { return *Sdk->Events[i].Params.Get<std::shared_ptr<AnalyticsMessage>>("common_payload"); };
    // The keys are present even without a cache: the ids are empty texts and the version is "-1",
    // so the payload keeps the same shape in each state.
    EXPECT_EQ(payload(0), (AnalyticsDictionary{{"AbTestingId", std::string()},
                                               {"AbTestingVariantId", std::string()},
                                               {"RemoteConfigVersion", std::string("-1")}}))
        << "nothing cached yet";
    EXPECT_EQ(payload(1), (AnalyticsDictionary{{"AbTestingId", std::string("ab-7")},
                                               {"AbTestingVariantId", std::string("variant-b")},
                                               {"RemoteConfigVersion", std::string("12")}}))
        << "read at the report, not when the provider was made";
    // Shows that "-1" also covers a filled cache without a version, and that the "12" from the
    // report before is not remembered.
    EXPECT_EQ(payload(2).Get<std::string>("RemoteConfigVersion"), "-1") << "settings without a version entry";
    EXPECT_THROW(RemoteSettingsCommonPayloadProvider(nullptr), Brackwell::Platform::ArgumentNull);
}

TEST(AnalyticsParametersTest, UpgradeNamesAreTheKindNameWithTheOwnersTagInFront) {
    struct Case {
        TestUpgradeKind Kind;
        std::string_view Tag;
        std::string Expected;
    };
    // The underscore belongs to the tag: "A1" gives "A1_AssistantCount", while an empty tag gives
    // the bare kind name without a leading underscore. The last row passes a default-made view,
    // whose data pointer is null, and expects the same result as for an empty text.
    const Case cases[] = {
        {TestUpgradeKind::AssistantCount, "A1", "A1_AssistantCount"},
        {TestUpgradeKind::AssistantCount, "", "AssistantCount"},
        {TestUpgradeKind::PlayerMoveSpeed, {}, "PlayerMoveSpeed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsParameters::GetUpgradeName(c.Kind, c.Tag), c.Expected) << "tag '" << c.Tag << "'";
    }
}
