/*
 * Drives a RemoteConfigsService through loads of a JSON file and checks what lookups return, how
 * failures end, and on which thread and frame the result comes back. A load is scripted on the
 * reader with Ship or Hang, started with InitializeAsync, and then carried forward by stepping the
 * frame loop. Reading advances by frames and can be counted exactly, while parsing runs on a
 * worker, so tests that reach the parse wait with RunUntilDone. Lookups come after a completed
 * load because the service throws before one. The last two tests use a real folder and a container
 * instead of the scripted reader.
 */
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/configs/RemoteConfigInstaller.hpp"
#include "foundation/configs/RemoteConfigsService.hpp"
#include "platform/di/Container.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/io/FileRequestScriptedReader.hpp"
#include "platform/io/IoError.hpp"
#include "tests/platform/io/TempFolderFixture.hpp"
#include "tests/platform/tasks/TaskTestSupport.hpp"

using namespace Brackwell::Platform;
using Brackwell::Platform::Testing::TaskFixture;
using Brackwell::Utils::Configs::RemoteConfigInstaller;
using Brackwell::Utils::Configs::RemoteConfigsService;

namespace {

// Nested element type, so a lookup of BoatConfig also exercises conversion of a list of user
// types.
struct BoatLevel {
    int Price = 0;
    float Speed = 0;
};
// The macro generates the JSON conversion functions next to the type, where the library finds them
// through the type's namespace. It reads fields by name and throws when one is absent, so test
// data that should convert must name them all.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BoatLevel, Price, Speed)

struct BoatConfig {
    std::string Name;
    std::vector<BoatLevel> Levels;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BoatConfig, Name, Levels)

constexpr const char* Streaming = "/content/streaming";

// Gives each test a fresh reader and service on top of the fixture's frame loop.
class RemoteConfigsServiceTest : public TaskFixture {
protected:
    // Declared before Service because members are built in declaration order and Service is
    // constructed from this reader.
    std::shared_ptr<FileRequestScriptedReader> Reader = std::make_shared<FileRequestScriptedReader>();
    RemoteConfigsService Service{Streaming, Reader};

    // The reader needs this many polls before it delivers the text, which lets a test choose the
    // frame in which the file arrives. Call it before InitializeAsync.
    void Ship(std::string text, int polls = 1) { Reader->SucceedAfter(Service.ConfigsFilePath(), polls, std::move(text)); }

    // The parse needs a worker's real time, so frames also yield the thread.
    // Bounded so a fault fails instead of hanging.
    void RunUntilDone(Task<void>& task) {
        // The loop stops at whichever comes first, completion or 200000 frames, so a fast worker
        // costs only a few frames.
        for (int i = 0; i < 200000 && !task.IsCompleted(); ++i) {
            Loop.RunFrame(Dt);
            std::this_thread::yield();
        }
        // A fatal assertion leaves this helper but not the calling test, so callers still check
        // the task's final state themselves.
        ASSERT_TRUE(task.IsCompleted()) << "the load never finished";
    }

    // Shortcut for tests about lookups: scripts the file, runs the load to its end and requires
    // success.
    void Load(std::string text) {
        Ship(std::move(text));
        auto task = Service.InitializeAsync({});
        RunUntilDone(task);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }

    // Checks the state from three sides. Before a load TryGet throws instead of returning false,
    // so callers can tell "not loaded" from "no such entry".
    void ExpectNotLoaded() {
        EXPECT_FALSE(Service.IsLoaded());
        EXPECT_EQ(Service.ConfigsTimestamp(), "Not loaded yet");
        BoatConfig config;
        EXPECT_THROW(Service.TryGet("Boat", config), InvalidOperation);
    }
};

// Records where AwaitLoad continued. The defaults, such as Phase at Count and LoadedWhenResumed at
// false, fail the later checks if the coroutine never gets past its await.
struct HandBack {
    std::thread::id Thread;
    FramePhase Phase = FramePhase::Count;
    std::int64_t Frame = -1;
    bool LoadedWhenResumed = false;
};

// The parameters are references that the suspended coroutine keeps using, so the service, the loop
// and the record must outlive the returned task.
Task<void> AwaitLoad(RemoteConfigsService& service, const FrameLoop& loop, HandBack& seen) {
    // The statements after this await run on the thread and in the frame phase in which the load
    // resumes its awaiter, which is exactly what they record.
    co_await service.InitializeAsync({});
    seen.Thread = std::this_thread::get_id();
    seen.Phase = loop.CurrentPhase();
    seen.Frame = loop.GetTime().FrameCount();
    seen.LoadedWhenResumed = service.IsLoaded();
}

} // namespace

TEST_F(RemoteConfigsServiceTest, ReadsConfigsJsonFromTheStreamingAssetsFolder) {
    EXPECT_EQ(Service.ConfigsFilePath(), std::filesystem::path("/content/streaming/Configs.json"));
    ExpectNotLoaded();

    // Mixes an object, a text and an array at the top level to cover both the typed lookup and the
    // string lookup in one file.
    Load(R"({"Timestamp": "2024-05-01", "Boat": {"Name": "Skiff", "Levels": [{"Price": 10, "Speed": 1.5}]},
             "Motto": "fair winds", "Spots": [1, 2]})");
    EXPECT_TRUE(Service.IsLoaded());
    EXPECT_EQ(Service.ConfigsTimestamp(), "2024-05-01");

    BoatConfig boat;
    ASSERT_TRUE(Service.TryGet("Boat", boat));
    EXPECT_EQ(boat.Name, "Skiff");
    // Fatal on purpose: Levels[0] below would read past the end of an empty list.
    ASSERT_EQ(boat.Levels.size(), 1u);
    EXPECT_EQ(boat.Levels[0].Price, 10);
    EXPECT_FLOAT_EQ(boat.Levels[0].Speed, 1.5f);

    EXPECT_EQ(Service.GetConfigAsString("Motto"), "fair winds") << "a text value comes without quotes";
    // Parsed again before comparing, so the spacing of the returned text does not matter.
    EXPECT_EQ(nlohmann::json::parse(Service.GetConfigAsString("Spots")), nlohmann::json::array({1, 2}));
    // An unknown id gives an empty text here and does not throw.
    EXPECT_EQ(Service.GetConfigAsString("Absent"), "");
}

TEST_F(RemoteConfigsServiceTest, NestingUpToTheLimitIsRead) {
    // Builds MaxNesting arrays inside one another. The enclosing object counts as a level too, so
    // one pair of brackets is taken off to land exactly on the limit. With a limit of 3, "[[[]]]"
    // becomes "[[]]", which makes three levels together with the object.
    const int levels = RemoteConfigsService::MaxNesting;
    const std::string atLimit = std::string(levels, '[') + std::string(levels, ']');
    const auto configs = RemoteConfigsService::Parse(R"({"Timestamp": )" + atLimit.substr(1, atLimit.size() - 2) + "}",
                                                     "Configs.json");
    // A Timestamp that is not a text is returned as its JSON text, so the nested arrays are also
    // written back out at full depth.
    EXPECT_EQ(RemoteConfigsService::TimestampOf(configs), atLimit.substr(1, atLimit.size() - 2));
    // Keeping the outer pair makes the depth MaxNesting + 1, the smallest depth that must be
    // refused.
    EXPECT_THROW((void)RemoteConfigsService::Parse(R"({"Timestamp": )" + atLimit + "}", "Configs.json"), FormatError);
}

TEST_F(RemoteConfigsServiceTest, LookupsMatchTheIdExactly) {
    Load(R"({"Boat": {"Name": "Skiff", "Levels": []}})");
    EXPECT_EQ(Service.ConfigsTimestamp(), "") << "a file without Timestamp reads as empty";

    // The ids differ from the stored "Boat" by case, by a trailing space, or entirely.
    for (const char* id : {"boat", "BOAT", "Boat ", "Spot"}) {
        SCOPED_TRACE(id);
        // Starts filled so that a miss has to overwrite it. An untouched output would still hold
        // "stale" and one level.
        BoatConfig config{"stale", {{1, 1}}};
        EXPECT_FALSE(Service.TryGet(id, config));
        EXPECT_EQ(config.Name, "") << "a missing entry gives the default value";
        EXPECT_TRUE(config.Levels.empty());
    }
}

TEST_F(RemoteConfigsServiceTest, AnEntryThatDoesNotFitFailsAtTheLookupNamingTheId) {
    // The load itself succeeds although Name is a number and Levels a text, because entries are
    // converted at lookup and not while loading.
    Load(R"({"Boat": {"Name": 7, "Levels": "many"}})");
    BoatConfig config;
    try {
        Service.TryGet("Boat", config);
        FAIL() << "a mismatched entry must not convert";
    } catch (const FormatError& e) {
        // The id is part of the message, so a log line shows which entry of the file is wrong.
        EXPECT_NE(std::string(e.what()).find("'Boat'"), std::string::npos) << e.what();
    }
}

TEST_F(RemoteConfigsServiceTest, NumbersReadAsTheAskedTypeOnlyWhenTheyFit) {
    // The values sit on different sides of the type limits: 3000000000 is above INT_MAX
    // (2147483647), 2e33 fits a float but no int, 1e300 fits a double but no float, and -5 fits no
    // unsigned type.
    Load(R"({"Small": 12, "Fraction": 2.75, "Big": 3000000000, "Huge": 2e33, "Vast": 1e300, "Negative": -5})");
    int whole = 0;
    EXPECT_TRUE(Service.TryGet("Small", whole));
    EXPECT_EQ(whole, 12);
    EXPECT_TRUE(Service.TryGet("Fraction", whole));
    EXPECT_EQ(whole, 2) << "a fraction is cut toward zero, as before";
    float single = 0.0f;
    EXPECT_TRUE(Service.TryGet("Huge", single));
    EXPECT_FLOAT_EQ(single, 2e33f);
    double wide = 0.0;
    EXPECT_TRUE(Service.TryGet("Vast", wide));
    EXPECT_DOUBLE_EQ(wide, 1e300);

    // A number past the type's range is refused, never cast.
    struct Case {
        const char* Id;
        // Wraps the lookup so that one loop can run cases whose output variables have different
        // types.
        std::function<void()> Lookup;
    } cases[] = {
        {"Big", [&] { int v; Service.TryGet("Big", v); }},
        {"Huge", [&] { int v; Service.TryGet("Huge", v); }},
        {"Vast", [&] { float v; Service.TryGet("Vast", v); }},
        {"Negative", [&] { unsigned v; Service.TryGet("Negative", v); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        try {
            c.Lookup();
            FAIL() << "an out-of-range number must not convert";
        } catch (const FormatError& e) {
            // The id is searched with its quotes, so a match elsewhere in the message does not
            // count.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + c.Id + "'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos) << e.what();
        }
    }
}

TEST_F(RemoteConfigsServiceTest, EveryFailureEndsTheLoadAndLeavesTheServiceNotLoaded) {
    struct Case {
        const char* Name;
        const char* Text; // null: the file is missing
        bool IoFailure;
    };
    // Far deeper than any config: writing the timestamp back out used to overflow the stack.
    const std::string deep = R"({"Timestamp": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    // The cases borrow the character data of deep, so that string must stay alive and unchanged
    // while they are used.
    const std::vector<Case> cases = {
        {"nested too deep", deep.c_str(), false},
        {"top-level array", R"([{"Boat": {}}])", false},
        {"top-level text", R"("Boat")", false},
        {"malformed text", R"({"Boat": {"Name": "Skiff",)", false},
        {"empty file", "", false},
        {"missing file", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new reader and service per case keep one failure from influencing the next.
        auto reader = std::make_shared<FileRequestScriptedReader>();
        RemoteConfigsService service(Streaming, reader);
        // A null text leaves the path unscripted, which the reader answers like a missing file.
        // The empty text is not null, so it is delivered and fails later as a format error.
        if (c.Text) reader->SucceedAfter(service.ConfigsFilePath(), 1, c.Text);
        // Created before the load starts so that it sees log lines from the whole run.
        LogCapture logs;

        auto task = service.InitializeAsync({});
        RunUntilDone(task);
        ASSERT_TRUE(task.IsFaulted());
        try {
            // Result rethrows the stored error, and the type caught tells a failed read from a
            // failed parse.
            task.Result();
        } catch (const IoError& e) {
            // The flag rejects the right message under the wrong type: a missing file must not
            // look like bad JSON, or the reverse.
            EXPECT_TRUE(c.IoFailure) << "unexpected read failure: " << e.what();
            EXPECT_NE(std::string(e.what()).find("Configs.json"), std::string::npos) << e.what();
        } catch (const FormatError& e) {
            EXPECT_FALSE(c.IoFailure) << "unexpected format failure: " << e.what();
            EXPECT_NE(std::string(e.what()).find("Configs.json"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(service.IsLoaded());
        EXPECT_EQ(service.ConfigsTimestamp(), "Not loaded yet");
        EXPECT_EQ(logs.Count(LogLevel::Error), 0) << "the caller reports the failure, so it is logged once";
    }
}

TEST_F(RemoteConfigsServiceTest, AReaderThatNeverAnswersFailsAtTenSecondsOfRealTime) {
    // Stops scaled game time. A timeout that counted scaled time would never run out here.
    Loop.GetTime().SetTimeScale(0);
    Reader->Hang(Service.ConfigsFilePath());
    auto task = Service.InitializeAsync({});

    // At 30 frames a second, 299 frames are 9.97 s, and the next one reaches 10 s. Testing both
    // sides pins the limit to a single frame.
    RunFrames(299);
    EXPECT_FALSE(task.IsCompleted()) << "still waiting at 9.97 s";
    Loop.RunFrame(Dt);
    ASSERT_TRUE(task.IsCompleted()) << "gives up at 10 s even while the game is paused";
    EXPECT_THROW(task.Result(), IoError);
    // Giving up also releases the request instead of leaving it running.
    EXPECT_EQ(Reader->Aborts(), 1);
    ExpectNotLoaded();
}

TEST_F(RemoteConfigsServiceTest, CancellationAbortsTheReadOrDropsTheParsedResult) {
    {
        SCOPED_TRACE("while reading");
        Reader->Hang(Service.ConfigsFilePath());
        CancellationTokenSource cts;
        auto task = Service.InitializeAsync(cts.Token());
        // A few frames put the request in flight before the token is cancelled.
        RunFrames(3);
        cts.Cancel();
        // No frame runs between Cancel and this check, so cancelling has to finish the task by
        // itself.
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsCanceled());
        EXPECT_EQ(Reader->Aborts(), 1) << "cancelling aborts the request";
        ExpectNotLoaded();
    }
    {
        SCOPED_TRACE("while parsing");
        // Replaces the hanging script on the same path, so the next load gets past reading.
        Ship(R"({"Timestamp": "t"})");
        CancellationTokenSource cts;
        auto task = Service.InitializeAsync(cts.Token());
        Loop.RunFrame(Dt); // the file arrives and goes to the worker
        ASSERT_FALSE(task.IsCompleted());
        cts.Cancel();
        // Unlike the case above, the task may need more frames to end after the cancel, and the
        // parsed result must not be stored.
        RunUntilDone(task);
        EXPECT_TRUE(task.IsCanceled());
        ExpectNotLoaded();
    }
    {
        SCOPED_TRACE("before starting");
        CancellationTokenSource cts;
        cts.Cancel();
        // A token that is already cancelled makes the call itself throw, so there is no task to
        // await.
        EXPECT_THROW((void)Service.InitializeAsync(cts.Token()), OperationCanceled);
        ExpectNotLoaded();
    }
    // Uses the same Service as the three cancelled attempts, which shows that none of them left it
    // marked as loading.
    Ship(R"({"Timestamp": "later"})");
    auto retry = Service.InitializeAsync({});
    RunUntilDone(retry);
    EXPECT_EQ(Service.ConfigsTimestamp(), "later") << "a cancelled load can be run again";
}

TEST_F(RemoteConfigsServiceTest, TheParsedFileIsHandedBackOnTheMainThreadInALaterFrame) {
    // Two polls make the file arrive in the second frame.
    Ship(R"({"Timestamp": "t"})", 2);
    HandBack seen;
    auto task = AwaitLoad(Service, Loop, seen);
    RunFrames(2);
    // Remembers the frame of arrival, so the resumption can be shown to come strictly later and
    // not within the same frame.
    const auto arrived = Loop.GetTime().FrameCount();
    EXPECT_FALSE(Service.IsLoaded()) << "the parse has not come back in the frame the file arrived";
    RunUntilDone(task);

    // The worker parses, but the awaiter must continue on the thread that runs the frames.
    EXPECT_EQ(seen.Thread, std::this_thread::get_id());
    EXPECT_EQ(seen.Phase, FramePhase::Resumptions);
    EXPECT_GT(seen.Frame, arrived);
    EXPECT_TRUE(seen.LoadedWhenResumed) << "the result is stored before the awaiter goes on";
}

TEST_F(RemoteConfigsServiceTest, ReportsTheReadProgressAndRefusesAnOverlappingLoad) {
    // Four polls give progress steps of a quarter: 1/4, 2/4, 3/4 and 4/4.
    Ship(R"({"Timestamp": "t"})", 4);
    std::vector<float> progress;
    auto task = Service.InitializeAsync({}, [&progress](float p) { progress.push_back(p); });
    // The refused call throws at once and leaves the running load alone, which still reports its
    // full progress below.
    EXPECT_THROW((void)Service.InitializeAsync({}), InvalidOperation);
    RunUntilDone(task);
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));

    // Once loaded, the call returns a finished task without touching the reader. The open count
    // stays at 1 after the refused and the repeated call.
    auto again = Service.InitializeAsync({});
    EXPECT_TRUE(again.IsCompletedSuccessfully()) << "a loaded service has nothing left to do";
    EXPECT_EQ(Reader->Opens(), 1);
}

TEST_F(RemoteConfigsServiceTest, ReadsTheFileFromDiskByDefault) {
    // The folder must exist until the load is done, since the service reads from it while frames
    // run.
    TempFolder folder;
    WriteFileBytes(folder.Path() / "Configs.json", R"({"Timestamp": "disk"})");
    // Without a reader argument the service reads the real file system.
    RemoteConfigsService service(folder.Path());
    auto task = service.InitializeAsync({});
    RunUntilDone(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(service.ConfigsTimestamp(), "disk");
}

TEST(RemoteConfigInstallerTest, BindsOneLoaderOverTheGivenFolder) {
    auto root = Container::CreateRoot();
    RemoteConfigInstaller installer("/shipped/streaming");
    // The order matters: install the bindings, build the container, then resolve.
    root->Install(installer);
    root->Build();
    auto service = root->Resolve<RemoteConfigsService>();
    // Both resolves must give the same object, so that a load done through one user is visible to
    // the others. Nothing is read here, so the folder need not exist.
    EXPECT_EQ(service, root->Resolve<RemoteConfigsService>());
    EXPECT_EQ(service->ConfigsFilePath(), std::filesystem::path("/shipped/streaming/Configs.json"));
}
