/*
 * Checks how the decorator merges a caller's message with a common payload and passes the result
 * to an inner service. The providers in the storage fill the payload, and both dictionaries come
 * from a pool the rig shares with the test, so its free count shows what was given back. One sink
 * records copies for checking content, while another keeps raw addresses for checking reuse. The
 * remaining tests cover nested reports, duplicate keys and a sink that throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/foundation/analytics/AnalyticsTestSupport.hpp"
#include "foundation/analytics/CommonPayloadAnalyticsServiceDecorator.hpp"
#include "platform/services/DuplicateKey.hpp"

using namespace Brackwell::Utils::Analytics;
using namespace Brackwell::Utils::Analytics::Testing;
using Brackwell::Platform::DuplicateKey;

namespace {

// Adds fixed keys to the payload, each with the number of entries already there as its value. With
// two providers holding {a, b} and {c}, the values are 0, 1 and 2, so numbering runs on across
// providers.
class KeysProvider : public ICommonPayloadProvider {
public:
    explicit KeysProvider(std::vector<std::string> keys) : _keys(std::move(keys)) {}
    void AddPayload(AnalyticsMessage& payload) override {
        for (const auto& key : _keys) payload.Add(key, static_cast<int>(payload.Count()));
    }

private:
    std::vector<std::string> _keys;
};

// Sees the dictionaries themselves, not copies, to check what the pool hands out.
class PeekingService : public IAnalyticsService {
public:
    void ReportEvent(std::string_view, const AnalyticsMessage* message) override {
        // Only the address is kept. The tests compare these pointers later and never read through
        // them, because the dictionary may have been cleared or refilled by then.
        Outgoing.push_back(message);
        // Needs a message that is not null and holds common_payload. The decorator meets this even
        // when its own caller passes no message.
        Payloads.push_back(message->Get<std::shared_ptr<AnalyticsMessage>>("common_payload").get());
        // Runs while the decorator is still inside its report, so a hook sees the dictionaries
        // before they go back to the pool.
        if (OnReport) OnReport(*message);
    }
    void SendEventsBuffer() override { ++Flushes; }

    std::vector<const AnalyticsMessage*> Outgoing;
    std::vector<const AnalyticsMessage*> Payloads;
    std::function<void(const AnalyticsMessage&)> OnReport;
    int Flushes = 0;
};

// Holds the sink, storage and pool outside the decorator, so a test can add providers before a
// report and inspect the pool after it.
struct DecoratorRig {
    std::shared_ptr<RecordingAnalyticsService> Sink = std::make_shared<RecordingAnalyticsService>();
    std::shared_ptr<CommonPayloadProvidersStorage> Storage = std::make_shared<CommonPayloadProvidersStorage>();
    std::shared_ptr<DictionaryPool> Pool = std::make_shared<DictionaryPool>();

    CommonPayloadAnalyticsServiceDecorator Make(std::shared_ptr<IAnalyticsService> inner = nullptr) {
        // Without an inner service the decorator writes to the recording sink.
        return CommonPayloadAnalyticsServiceDecorator(inner ? inner : Sink, Storage, Pool);
    }
};

} // namespace

TEST(CommonPayloadAnalyticsServiceDecorator, KeepsMessageOrderAndPutsTheCommonPayloadLast) {
    DecoratorRig rig;
    rig.Storage->AddPayloadProvider(std::make_shared<KeysProvider>(std::vector<std::string>{"session_count", "reg_day"}));
    rig.Storage->AddPayloadProvider(std::make_shared<KeysProvider>(std::vector<std::string>{"current_soft"}));
    auto decorator = rig.Make();

    const AnalyticsMessage message{{"Name", "Gate"}, {"Amount", 250}, {"Level", 3}};
    decorator.ReportEvent("Unlock", &message);
    decorator.ReportEvent("game_start", nullptr);

    const auto reports = rig.Sink->Sdk->Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Name, "Unlock");
    EXPECT_EQ(reports[0].Params.Keys(), (std::vector<std::string>{"Name", "Amount", "Level", "common_payload"}));
    // Read after the second report, when the pooled payload has already been used again. The first
    // report's keys are still there because the recording SDK holds deep copies.
    const auto& payload = *reports[0].Params.Get<std::shared_ptr<AnalyticsMessage>>("common_payload");
    EXPECT_EQ(payload.Keys(), (std::vector<std::string>{"session_count", "reg_day", "current_soft"}))
        << "providers add their keys in storage order";
    EXPECT_EQ(reports[1].Params.Keys(), (std::vector<std::string>{"common_payload"}))
        << "a report without a message carries the common payload alone";
    EXPECT_EQ(rig.Sink->Sdk->FlushCount(), 0) << "reporting does not send the buffer by itself";
}

TEST(CommonPayloadAnalyticsServiceDecorator, ReusesTheSameTwoDictionariesClearedBetweenReports) {
    DecoratorRig rig;
    rig.Storage->AddPayloadProvider(std::make_shared<KeysProvider>(std::vector<std::string>{"a"}));
    auto peek = std::make_shared<PeekingService>();
    auto decorator = rig.Make(peek);

    const AnalyticsMessage first{{"x", 1}, {"y", 2}};
    const AnalyticsMessage second{{"z", 3}};
    decorator.ReportEvent("one", &first);
    // Set after the first report, so only the second is checked. Leftovers from the first would
    // show as x and y beside z.
    peek->OnReport = [](const AnalyticsMessage& outgoing) {
        EXPECT_EQ(outgoing.Keys(), (std::vector<std::string>{"z", "common_payload"})) << "a reused dictionary was not cleared";
    };
    decorator.ReportEvent("two", &second);

    ASSERT_EQ(peek->Outgoing.size(), 2u);
    // Compared as sets because the pool may hand out the pair in either order: the dictionary that
    // was the outgoing message may serve as the payload next time.
    const std::set<const AnalyticsMessage*> firstPair{peek->Outgoing[0], peek->Payloads[0]};
    const std::set<const AnalyticsMessage*> secondPair{peek->Outgoing[1], peek->Payloads[1]};
    // Two distinct addresses prove that the message and its payload never share one dictionary
    // within a report.
    EXPECT_EQ(firstPair.size(), 2u);
    EXPECT_EQ(firstPair, secondPair) << "the second report must reuse the first one's dictionaries";
    EXPECT_EQ(rig.Pool->FreeCount(), 2u) << "the pool holds two dictionaries, no more";
}

TEST(CommonPayloadAnalyticsServiceDecorator, AReportFromInsideTheSinkGetsDictionariesOfItsOwn) {
    DecoratorRig rig;
    rig.Storage->AddPayloadProvider(std::make_shared<KeysProvider>(std::vector<std::string>{"a"}));
    auto peek = std::make_shared<PeekingService>();
    auto decorator = rig.Make(peek);
    bool nested = false;
    peek->OnReport = [&](const AnalyticsMessage& outer) {
        // The inner report goes through this same hook, and without the flag it would report again
        // without end.
        if (nested) return;
        nested = true;
        const AnalyticsMessage inner{{"inner", true}};
        decorator.ReportEvent("inner", &inner);
        // Checked after the inner report has finished and returned its pair, so clearing or
        // refilling the outer dictionary by mistake would be visible.
        EXPECT_EQ(outer.Keys(), (std::vector<std::string>{"outer", "common_payload"})) << "the inner report touched the outer's";
    };
    const AnalyticsMessage outer{{"outer", true}};
    decorator.ReportEvent("outer", &outer);
    EXPECT_NE(peek->Outgoing[0], peek->Outgoing[1]);
    // Two dictionaries for each of the two overlapping reports, and all four are back once the
    // outer one ends. The pool grows with nesting depth, not with the number of reports.
    EXPECT_EQ(rig.Pool->FreeCount(), 4u);
}

TEST(CommonPayloadAnalyticsServiceDecorator, DuplicateKeysFailTheReportBeforeTheSink) {
    struct Case {
        const char* Name;
        std::vector<std::vector<std::string>> Providers;
        AnalyticsMessage Message;
    };
    // In the first case the second provider repeats a key in the payload. In the second the
    // payload itself is fine, but the caller's message already uses the key under which the
    // decorator attaches it.
    const std::vector<Case> cases = {
        {"two providers add one key", {{"session_count"}, {"session_count"}}, {}},
        {"the message holds common_payload", {{"session_count"}}, {{"common_payload", 1}}},
    };
    for (const auto& c : cases) {
        DecoratorRig rig;
        for (const auto& keys : c.Providers) rig.Storage->AddPayloadProvider(std::make_shared<KeysProvider>(keys));
        auto decorator = rig.Make();
        EXPECT_THROW(decorator.ReportEvent("e", &c.Message), DuplicateKey) << c.Name;
        EXPECT_TRUE(rig.Sink->Sdk->Calls().empty()) << c.Name << ": the sink must not see a failed report";
        // The pool starts empty and a failed report gives nothing back, so a half-filled
        // dictionary cannot reach a later report. The cost is that the next report needs new ones.
        EXPECT_EQ(rig.Pool->FreeCount(), 0u) << c.Name << ": a failed report's dictionaries stay out of the pool";
    }
}

TEST(CommonPayloadAnalyticsServiceDecorator, SinkFailuresReachTheCallerAndFlushesAreForwarded) {
    class FailingService : public IAnalyticsService {
    public:
        void ReportEvent(std::string_view, const AnalyticsMessage*) override { throw std::runtime_error("sdk down"); }
        void SendEventsBuffer() override { ++Flushes; }
        int Flushes = 0;
    };
    DecoratorRig rig;
    auto failing = std::make_shared<FailingService>();
    auto decorator = rig.Make(failing);
    // The null message shows that the failure comes from the sink and not from the merging of a
    // message.
    EXPECT_THROW(decorator.ReportEvent("e", nullptr), std::runtime_error);
    // The flush after the failed report shows that the decorator still forwards calls once an
    // exception has passed through it.
    decorator.SendEventsBuffer();
    EXPECT_EQ(failing->Flushes, 1);
}
