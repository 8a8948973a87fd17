/*
 * Checks the analytics dictionary and two sinks that take events from it. The dictionary keeps
 * insertion order and exact value types, and its clone is deep. Callers clear and reuse their
 * dictionaries as soon as Report returns, so the recording sink must copy deeply and the JSON
 * lines sink must have written the values by then. The file tests work in a temporary folder and
 * read the file back through a separate stream, so they see only what has really left the sink.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/IoError.hpp"
#include "platform/services/AnalyticsDictionary.hpp"
#include "platform/services/DuplicateKey.hpp"
#include "platform/services/JsonLinesAnalyticsSdk.hpp"
#include "platform/services/RecordingAnalyticsSdk.hpp"

using namespace Brackwell::Platform;
namespace fs = std::filesystem;

namespace {

// An event as the reporting code builds it: a nested payload held by reference.
std::shared_ptr<AnalyticsDictionary> Payload() {
    // Built anew on each call, so a test can clear its payload without touching another's. The
    // plain 3 is stored as a 32-bit integer and the timestamp as a 64-bit one.
    auto payload = std::make_shared<AnalyticsDictionary>();
    payload->Add("session_count", 3);
    payload->Add("reg_day_ts", std::int64_t{1'798'759'800});
    return payload;
}

// Gives each test a folder named after it. SetUp deletes the folder first, so lines left by an
// aborted run cannot be counted, which matters because the sink appends.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        Root = fs::temp_directory_path() /
               ("dockmere-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(Root);
        fs::create_directories(Root);
    }
    void TearDown() override { fs::remove_all(Root); }

    // Parses with ordered_json because plain nlohmann::json sorts its keys and would hide the
    // written order. A line that is not complete JSON makes parse throw and fails the test.
    std::vector<nlohmann::ordered_json> ReadLines(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        std::vector<nlohmann::ordered_json> lines;
        std::string line;
        while (std::getline(in, line)) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    fs::path Root;
};

std::vector<std::string> KeysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

} // namespace

TEST(AnalyticsDictionary, KeepsInsertionOrderAndRefusesDuplicateKeys) {
    AnalyticsDictionary d;
    d.Add("zeta", 1);
    d.Add("alpha", true);
    d.Add("mid", "text");
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_THROW(d.Add("alpha", 2), DuplicateKey);
    EXPECT_EQ(d.Count(), 3u) << "a refused add must leave the dictionary as it was";
    EXPECT_THROW(d.Add("nested", std::shared_ptr<AnalyticsDictionary>()), ArgumentNull);
}

TEST(AnalyticsDictionary, KeepsEachValueItsOwnType) {
    AnalyticsDictionary d{{"int", 7}, {"long", std::int64_t{7}}, {"bool", false}, {"text", "7"}};
    EXPECT_EQ(d.Get<std::int32_t>("int"), 7);
    EXPECT_EQ(d.Get<std::int64_t>("long"), 7);
    EXPECT_FALSE(d.Get<bool>("bool"));
    EXPECT_EQ(d.Get<std::string>("text"), "7");
    EXPECT_THROW(d.Get<std::int64_t>("int"), InvalidCast) << "an int32 is not read as a long";
    EXPECT_THROW(d.Get<std::int32_t>("missing"), KeyNotFound);
    // Differs from d only in the type of "int", so equality has to compare types as well as
    // values.
    EXPECT_NE(d, (AnalyticsDictionary{{"int", std::int64_t{7}}, {"long", std::int64_t{7}}, {"bool", false}, {"text", "7"}}));
}

TEST(AnalyticsDictionary, CloneSharesNothingWithTheOriginal) {
    auto payload = Payload();
    AnalyticsDictionary event{{"placement", "offline_profit"}, {"common_payload", payload}};
    const AnalyticsDictionary copy = event.Clone();
    EXPECT_EQ(copy, event);
    // Clearing the payload tests the nested copy, and clearing the event tests the outer one. A
    // shallow clone would pass the second and fail the first.
    payload->Clear();
    event.Clear();
    const auto& nested = copy.Get<std::shared_ptr<AnalyticsDictionary>>("common_payload");
    EXPECT_EQ(nested->Get<std::int32_t>("session_count"), 3) << "clearing the original reached the copy";
    EXPECT_EQ(copy.Count(), 2u);
}

TEST(RecordingAnalyticsSdk, RecordsDeepCopiesAndFlushesInCallOrder) {
    RecordingAnalyticsSdk sdk;
    auto payload = Payload();
    AnalyticsDictionary event{{"common_payload", payload}};
    sdk.Report("first", event);
    payload->Clear(); // what a pooling caller does once Report returns
    sdk.Flush();
    sdk.Report("second", AnalyticsDictionary{});

    // The flush is recorded as a call of its own between the two reports, so there are three calls
    // but two reports.
    const auto& calls = sdk.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].Name, "first");
    EXPECT_EQ(calls[1].CallKind, RecordingAnalyticsSdk::Call::Kind::Flush);
    EXPECT_EQ(calls[2].Name, "second");
    EXPECT_EQ(calls[0].Params.Get<std::shared_ptr<AnalyticsDictionary>>("common_payload")->Count(), 2u)
        << "the recorded nested payload must not follow the caller's dictionary";
    EXPECT_EQ(sdk.FlushCount(), 1);
    EXPECT_EQ(sdk.Reports().size(), 2u);
}

using JsonLinesAnalyticsSdkTest = TempFolder;

TEST_F(JsonLinesAnalyticsSdkTest, WritesOneOrderedLinePerEventIntoThePersistentDataFolder) {
    FileSystem files(FileSystemSettings{Root, {}});
    const fs::path file = Root / "analytics.jsonl";
    {
        JsonLinesAnalyticsSdk sdk(files);
        EXPECT_EQ(sdk.FilePath(), file);
        auto payload = Payload();
        AnalyticsDictionary event{{"placement", "free_reward_atm"}, {"is_clicked", true}, {"common_payload", payload}};
        sdk.Report("reward_shown", event);
        // The caller reuses its dictionaries at once; the line must already hold their values.
        payload->Clear();
        event.Clear();
        // The largest 64-bit value has more digits than a double can hold, so it survives only if
        // it is written as an integer.
        sdk.Report("healthcheck", AnalyticsDictionary{{"big", std::numeric_limits<std::int64_t>::max()}});
        sdk.Flush();

        // Read while the sink is still alive, so its destructor cannot be what put the lines
        // there.
        const auto lines = ReadLines(file);
        ASSERT_EQ(lines.size(), 2u) << "flushed lines must be in the file before the sink goes away";
        EXPECT_EQ(lines[0]["name"], "reward_shown");
        EXPECT_EQ(KeysOf(lines[0]["params"]), (std::vector<std::string>{"placement", "is_clicked", "common_payload"}));
        EXPECT_EQ(KeysOf(lines[0]["params"]["common_payload"]), (std::vector<std::string>{"session_count", "reg_day_ts"}));
        EXPECT_EQ(lines[0]["params"]["common_payload"]["reg_day_ts"].get<std::int64_t>(), 1'798'759'800);
        EXPECT_TRUE(lines[0]["params"]["is_clicked"].is_boolean());
        EXPECT_EQ(lines[1]["params"]["big"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
    }
    {
        // A second sink on the same file stands for the next run. It is destroyed without a Flush,
        // and its line must be there all the same.
        JsonLinesAnalyticsSdk next(files);
        next.Report("game_start", AnalyticsDictionary{});
    }
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u) << "a new run appends instead of replacing earlier events";
    EXPECT_EQ(lines[2]["name"], "game_start");
    // An empty dictionary must become {} and not null, which is what a default-constructed
    // nlohmann value would give.
    EXPECT_TRUE(lines[2]["params"].is_object());
}

TEST_F(JsonLinesAnalyticsSdkTest, TextThatIsNotUtf8IsWrittenInsteadOfFailingTheReport) {
    JsonLinesAnalyticsSdk sdk(Root / "analytics.jsonl");
    // The byte 0xff never occurs in UTF-8, and nlohmann's dump throws on such text unless told to
    // replace or ignore it.
    EXPECT_NO_THROW(sdk.Report("Unlock", AnalyticsDictionary{{"Name", std::string("bad\xff")}}));
    sdk.Flush();
    const auto lines = ReadLines(Root / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // Only the readable start is compared, so how the bad byte is rendered stays open. ReadLines
    // has already shown that the line parses.
    EXPECT_EQ(lines[0]["params"]["Name"].get<std::string>().substr(0, 3), "bad");
}

TEST_F(JsonLinesAnalyticsSdkTest, AFileThatCannotBeOpenedIsOneWarningAndTheGameGoesOn) {
    // One way to make the file impossible to open. Damage is a plain function pointer, so the
    // lambdas in the table must not capture anything.
    struct Case {
        const char* Name;
        bool NeedsPermissions;
        void (*Damage)(const fs::path& root);
    };
    const Case cases[] = {
        {"a folder where the file should go", false, [](const fs::path& root) { fs::create_directories(root / "analytics.jsonl"); }},
        {"a read-only data folder", true,
         [](const fs::path& root) { fs::permissions(root, fs::perms::owner_write, fs::perm_options::remove); }},
    };
    for (const auto& c : cases) {
        if (c.NeedsPermissions && ::geteuid() == 0) continue; // root ignores folder permissions
        // Each case starts from an empty, writable folder, so the damage of one does not carry
        // over to the next.
        fs::remove_all(Root);
        fs::create_directories(Root);
        c.Damage(Root);
        // Created inside the loop so that each case counts its own messages.
        LogCapture log;
        std::unique_ptr<JsonLinesAnalyticsSdk> sdk;
        ASSERT_NO_THROW(sdk = std::make_unique<JsonLinesAnalyticsSdk>(Root / "analytics.jsonl")) << c.Name;
        EXPECT_FALSE(sdk->IsWriting()) << c.Name;
        EXPECT_NO_THROW(sdk->Report("game_start", AnalyticsDictionary{})) << c.Name;
        EXPECT_NO_THROW(sdk->Report("game_start", AnalyticsDictionary{})) << c.Name;
        EXPECT_NO_THROW(sdk->Flush()) << c.Name;
        // Destroyed before counting, so a warning from the destructor would be counted too.
        // Opening, two reports, a flush and destruction must add up to exactly one.
        sdk.reset();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "analytics.jsonl")) << c.Name << ": the warning names the file";
        // Gives the owner's permissions back so that the folder can be emptied and removed again.
        fs::permissions(Root, fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST_F(JsonLinesAnalyticsSdkTest, EachLineReachesTheFileWholeAndATornLastLineIsClosedOff) {
    const fs::path file = Root / "analytics.jsonl";
    {
        JsonLinesAnalyticsSdk sdk(file);
        sdk.Report("first", AnalyticsDictionary{{"n", 1}});
        // Unflushed and not yet destroyed, as a killed game leaves it.
        EXPECT_EQ(ReadLines(file).size(), 1u) << "the line and its break are already in the file";
        std::ifstream in(file, std::ios::binary);
        // Reads raw bytes because getline drops the line break and could not tell whether it was
        // written.
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes.back(), '\n');
    }
    {
        std::ofstream torn(file, std::ios::binary | std::ios::app);
        // Ends without a line break. The next sink has to add one before its first event, or
        // "second" would be glued to the cut record and both would be unreadable.
        torn << R"({"name":"cut","par)"; // a record killed halfway
    }
    {
        JsonLinesAnalyticsSdk next(file);
        next.Report("second", AnalyticsDictionary{});
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    // Split by hand instead of through ReadLines, whose parse would throw on the torn line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "first");
    EXPECT_EQ(lines[1], R"({"name":"cut","par)") << "the torn line stays as it was";
    EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "second") << "the next run's event is a line of its own";
}
