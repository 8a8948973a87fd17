/*
 * Drives FileRequest one frame at a time and checks when a request ends and what it then reports.
 * Get only starts the work; each frame polls the reader's operation until success, failure, a
 * time-out, an abort or a cancelled wait ends it. The scripted Reader answers by path after a set
 * number of polls and counts polls and aborts, while other cases read real files from Folder.
 * ReadText awaits a request in a coroutine, so one outcome can be checked both on the request and
 * through a task.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/io/TempFolderFixture.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/io/FileRequest.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/FileRequestScriptedReader.hpp"
#include "platform/io/IoError.hpp"
#include "tests/platform/tasks/TaskTestSupport.hpp"

using namespace Brackwell::Platform;
using namespace std::chrono_literals;
using Brackwell::Platform::Testing::TaskFixture;

namespace {

class FileRequestTest : public TaskFixture {
protected:
    std::shared_ptr<FileRequestScriptedReader> Reader = std::make_shared<FileRequestScriptedReader>();
    TempFolder Folder;

    // Runs frames until the request is done, at most `limit` of them.
    int FramesUntilDone(const FileRequest& request, int limit = 1000) {
        // A result equal to `limit` can mean that the request is still running, so callers check
        // IsDone() themselves.
        int frames = 0;
        while (!request.IsDone() && frames < limit) {
            Loop.RunFrame(Dt);
            ++frames;
        }
        return frames;
    }
};

// Remembers in which phase of the frame each poll came.
class PhaseRecordingReader : public FileRequest::IReader {
public:
    std::vector<FramePhase> Phases;
    std::unique_ptr<FileRequest::IOperation> Open(const std::filesystem::path&) override {
        struct Op : FileRequest::IOperation {
            // A plain pointer back to the reader: the reader must outlive its operations, which
            // the test ensures by keeping its own shared_ptr.
            PhaseRecordingReader* Owner;
            explicit Op(PhaseRecordingReader* owner) : Owner(owner) {}
            FileRequest::Step Poll() override {
                Owner->Phases.push_back(FrameLoop::Current()->CurrentPhase());
                // Ending on the first poll leaves exactly one phase recorded for the request.
                return FileRequest::Step::Succeeded("done");
            }
        };
        return std::make_unique<Op>(this);
    }
};

// The request is taken by reference and read again after the wait, so it must stay alive, and at
// the same address, until the task completes. With a null `progress` the reporter stays an empty
// function. A failed wait throws at the co_await, so Text() is reached only after success.
Task<std::string> ReadText(const FileRequest& request, CancellationToken token, std::vector<float>* progress) {
    std::function<void(float)> report;
    if (progress) report = [progress](float p) { progress->push_back(p); };
    auto waiting = request.WaitAsync(token, report);
    co_await waiting;
    co_return request.Text();
}

} // namespace

TEST_F(FileRequestTest, ReadsALocalFileOnTheFirstPollOfTheNextFrame) {
    const auto path = Folder.Path() / "Configs.json";
    WriteFileBytes(path, "{\"Timestamp\": \"t\"}\n");

    auto request = FileRequest::Get(path);
    EXPECT_FALSE(request.IsDone()) << "nothing is read inside Get";
    EXPECT_THROW((void)request.Text(), InvalidOperation) << "no text before the request ends";

    Loop.RunFrame(Dt);
    ASSERT_TRUE(request.IsDone());
    EXPECT_TRUE(request.Succeeded());
    EXPECT_EQ(request.Error(), "");
    EXPECT_FLOAT_EQ(request.Progress(), 1.0f);
    EXPECT_EQ(request.Text(), "{\"Timestamp\": \"t\"}\n");
}

TEST_F(FileRequestTest, LocalFailuresNameThePathAndReachTheAwaiter) {
    struct Case {
        const char* Name;
        std::filesystem::path Path;
    };
    std::filesystem::create_directory(Folder.Path() / "folder");
    WriteFileBytes(Folder.Path() / "huge.json", "{}");
    // One byte above the limit is the smallest size that must be refused, and growing the file
    // this way writes no data.
    std::filesystem::resize_file(Folder.Path() / "huge.json", FileSystem::MaxReadBytes + 1); // sparse
    const std::vector<Case> cases = {
        {"missing file", Folder.Path() / "absent.json"},
        {"a folder", Folder.Path() / "folder"},
        {"larger than any file of ours", Folder.Path() / "huge.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto request = FileRequest::Get(c.Path);
        // The wait starts before any frame runs, so the failure has to travel to a coroutine that
        // is already suspended.
        auto task = ReadText(request, {}, nullptr);
        FramesUntilDone(request);
        EXPECT_TRUE(request.IsDone());
        EXPECT_FALSE(request.Succeeded());
        EXPECT_NE(request.Error().find(c.Path.string()), std::string::npos) << request.Error();
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_THROW(task.Result(), IoError);
        EXPECT_THROW((void)request.Text(), InvalidOperation) << "a failed request has no text to read";
    }
}

TEST_F(FileRequestTest, ScriptedOutcomesArriveOnTheirFrameWithProgressBefore) {
    Reader->SucceedAfter("a.json", 4, "A");
    Reader->FailAfter("b.json", 2, "broken pipe");

    auto a = FileRequest::Get("a.json", FileRequest::DefaultTimeout, Reader);
    auto b = FileRequest::Get("b.json", FileRequest::DefaultTimeout, Reader);
    // Nothing was scripted for this path, so it ends on the first poll.
    auto c = FileRequest::Get("c.json", FileRequest::DefaultTimeout, Reader);
    std::vector<float> progress;
    auto task = ReadText(a, {}, &progress);

    Loop.RunFrame(Dt);
    EXPECT_TRUE(c.IsDone()) << "an unscripted path fails like a missing file";
    EXPECT_NE(c.Error().find("c.json"), std::string::npos);
    EXPECT_FALSE(b.IsDone());
    Loop.RunFrame(Dt);
    EXPECT_TRUE(b.IsDone());
    EXPECT_EQ(b.Error(), "broken pipe");
    EXPECT_FALSE(a.IsDone());
    EXPECT_FLOAT_EQ(a.Progress(), 0.5f);
    // Frames three and four complete the four polls of a.json. Progress is polls done over polls
    // needed: 1/4, 2/4, 3/4, 4/4.
    RunFrames(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "A");
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f})) << "the reporter hears every poll";
}

TEST_F(FileRequestTest, PollsRunInTheResumptionsPhase) {
    auto reader = std::make_shared<PhaseRecordingReader>();
    auto request = FileRequest::Get("x", FileRequest::DefaultTimeout, reader);
    Loop.RunFrame(Dt);
    ASSERT_EQ(reader->Phases.size(), 1u);
    EXPECT_EQ(reader->Phases[0], FramePhase::Resumptions);
}

TEST_F(FileRequestTest, ARequestThatNeverAnswersTimesOutOnRealTimeEvenWhenTheGameIsPaused) {
    // Scaled time now stands still, so a time-out measured in game time would never come.
    Loop.GetTime().SetTimeScale(0);
    Reader->Hang("slow.json");
    auto request = FileRequest::Get("slow.json", FileRequest::DefaultTimeout, Reader);
    auto task = ReadText(request, {}, nullptr);

    RunFrames(299); // 9.97 s
    EXPECT_FALSE(request.IsDone()) << "still waiting just before 10 s";
    Loop.RunFrame(Dt); // 10 s
    ASSERT_TRUE(request.IsDone()) << "the time-out counts unscaled time";
    EXPECT_TRUE(request.IsTimedOut());
    EXPECT_NE(request.Error().find("slow.json"), std::string::npos);
    EXPECT_EQ(Reader->Aborts(), 1) << "the reader is told to stop";
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), IoError);

    // The count is taken after the time-out, so any later growth would mean that the ended request
    // is still polled.
    const int polls = Reader->Polls();
    RunFrames(3);
    EXPECT_EQ(Reader->Polls(), polls) << "a finished request is no longer polled";
}

TEST_F(FileRequestTest, ATimeOutOfItsOwnAndARejectedOne) {
    Reader->Hang("slow.json");
    auto request = FileRequest::Get("slow.json", 500ms, Reader);
    // A frame is 1/30 s, so 14 frames make about 467 ms and the 15th reaches the 500 ms limit.
    RunFrames(14);
    EXPECT_FALSE(request.IsDone());
    Loop.RunFrame(Dt);
    EXPECT_TRUE(request.IsTimedOut());

    // A zero time-out is refused by Get itself, before there is a request to poll.
    EXPECT_THROW((void)FileRequest::Get("slow.json", 0ms, Reader), ArgumentOutOfRange);
}

TEST_F(FileRequestTest, AbortEndsARunningRequestOnlyOnce) {
    Reader->Hang("slow.json");
    Reader->SucceedAfter("fast.json", 1, "F");
    auto slow = FileRequest::Get("slow.json", FileRequest::DefaultTimeout, Reader);
    auto fast = FileRequest::Get("fast.json", FileRequest::DefaultTimeout, Reader);
    auto waiting = ReadText(slow, {}, nullptr);
    Loop.RunFrame(Dt);

    // No frame runs between this call and the checks, so both the request and its awaiter must end
    // inside Abort().
    slow.Abort();
    EXPECT_TRUE(slow.IsDone());
    EXPECT_FALSE(slow.IsTimedOut());
    EXPECT_NE(slow.Error().find("aborted"), std::string::npos);
    ASSERT_TRUE(waiting.IsCompleted()) << "the awaiter hears of the abort at once";
    EXPECT_THROW(waiting.Result(), IoError);

    // `fast` ended in the first frame and `slow` was aborted above, so neither call may reach the
    // reader; the abort count stays at 1.
    fast.Abort();
    slow.Abort();
    EXPECT_TRUE(fast.Succeeded()) << "aborting a finished request changes nothing";
    EXPECT_EQ(Reader->Aborts(), 1);
}

TEST_F(FileRequestTest, CancellingTheWaitAbortsTheRequest) {
    Reader->Hang("slow.json");
    auto request = FileRequest::Get("slow.json", FileRequest::DefaultTimeout, Reader);
    CancellationTokenSource cts;
    auto task = ReadText(request, cts.Token(), nullptr);
    RunFrames(2);

    cts.Cancel();
    ASSERT_TRUE(task.IsCompleted()) << "the wait ends inside Cancel()";
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(request.IsDone());
    EXPECT_FALSE(request.Succeeded());
    EXPECT_EQ(Reader->Aborts(), 1);

    // The request has already ended in failure here. If the wait looked at the request before the
    // token, the task would fail with an IoError instead of being cancelled.
    auto again = ReadText(request, cts.Token(), nullptr);
    EXPECT_TRUE(again.IsCanceled()) << "an already-cancelled token ends the wait before anything else";
}

TEST_F(FileRequestTest, DroppingARunningRequestStopsIt) {
    Reader->Hang("slow.json");
    {
        auto request = FileRequest::Get("slow.json", FileRequest::DefaultTimeout, Reader);
        Loop.RunFrame(Dt);
    }
    // The block's end destroyed the request while it was still running, and that alone must abort
    // the operation, with no call to Abort().
    EXPECT_EQ(Reader->Aborts(), 1);
    const int polls = Reader->Polls();
    RunFrames(2);
    EXPECT_EQ(Reader->Polls(), polls);
}

TEST_F(FileRequestTest, AWaitOutlivesTheRequestObjectThatStartedIt) {
    Reader->SucceedAfter("a.json", 2, "A");
    auto request = std::make_unique<FileRequest>(FileRequest::Get("a.json", FileRequest::DefaultTimeout, Reader));
    // WaitAsync is called directly because ReadText would keep a reference to the request object
    // that is destroyed below.
    auto task = request->WaitAsync();
    // After the move and the reset, the object that started the wait is gone. The running state
    // must therefore live apart from it, reachable from both the task and `moved`.
    auto moved = std::move(*request);
    request.reset();
    RunFrames(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(moved.Text(), "A");
}
