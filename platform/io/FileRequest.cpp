/*
 * Runs a file read as a shared State that the frame callback, the FileRequest handle and the
 * waiting coroutines all work on. Get opens the operation and registers the callback last; from
 * then on PollOnce drives the operation and turns its answer into a result. Each ending, whether
 * answer, time-out, abort or cancellation, goes through Finish, which stops the polling and then
 * releases the waiters. The handle and the waits hold the state strongly, the callback weakly, so
 * a wait can outlive its handle.
 */
#include "platform/io/FileRequest.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include <fmt/format.h>

#include "platform/core/Disposable.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/IoError.hpp"
#include "platform/tasks/CompletionSource.hpp"

namespace Brackwell::Platform {

namespace {

// Accumulated frame deltas that add up to the time-out should count as
// reaching it (300 frames of 1/30 s are 10 s).
constexpr double DueTolerance = 1e-9;

// Does the whole read inside one Poll and never answers Pending, so the request's time-out cannot
// cut a disk read short: PollOnce returns on the outcome before it looks at the clock.
class LocalFileOperation final : public FileRequest::IOperation {
public:
    explicit LocalFileOperation(std::filesystem::path path) : _path(std::move(path)) {}

    FileRequest::Step Poll() override {
        std::ifstream in(_path, std::ios::binary);
        if (!in) return FileRequest::Step::Failed(fmt::format("Cannot open '{}': {}", _path.string(), std::strerror(errno)));
        std::error_code ec;
        // On Linux a folder can open as a stream without an error, so it is ruled out by its path
        // before the bytes are read.
        if (std::filesystem::is_directory(_path, ec)) {
            return FileRequest::Step::Failed(fmt::format("Cannot read '{}': it is a folder", _path.string()));
        }
        if (const auto size = std::filesystem::file_size(_path, ec); !ec && size > FileSystem::MaxReadBytes) {
            return FileRequest::Step::Failed(fmt::format("Cannot read '{}': it is larger than the {} bytes such a file may have",
                                                         _path.string(), FileSystem::MaxReadBytes));
        }
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) return FileRequest::Step::Failed(fmt::format("Cannot read '{}'", _path.string()));
        return FileRequest::Step::Succeeded(std::move(text));
    }

private:
    std::filesystem::path _path;
};

class LocalFileReader final : public FileRequest::IReader {
public:
    // Does not touch the disk, so a missing file shows up as a failed first poll and not as an
    // exception out of Get.
    std::unique_ptr<FileRequest::IOperation> Open(const std::filesystem::path& path) override {
        return std::make_unique<LocalFileOperation>(path);
    }
};

std::string SecondsText(double seconds) { return fmt::format("{:g} s", seconds); }

} // namespace

struct FileRequest::State {
    std::filesystem::path Path;
    double TimeoutSeconds = 10;
    double StartTime = 0;
    FrameLoop* Loop = nullptr;
    std::unique_ptr<IOperation> Operation;
    Disposable Poller;

    float Progress = 0;
    bool Done = false;
    bool Ok = false;
    bool TimedOut = false;
    std::string Error;
    std::string Text;

    CompletionSource<void> Finished;
    std::uint64_t NextListener = 1;
    std::map<std::uint64_t, std::function<void(float)>> Listeners;

    // The first ending wins and later calls do nothing, which lets a listener or a resumed waiter
    // abort in the middle of a poll. The outcome is stored before TrySetResult, so a waiter
    // resumed inside that call finds it final.
    void Finish(bool ok, std::string error) {
        if (Done) return;
        Done = true;
        Ok = ok;
        Error = std::move(error);
        if (ok) Progress = 1;
        Poller.Dispose();
        Finished.TrySetResult();
    }

    // The operation is told to stop only when the request gives up on it; a
    // read that ended by itself has nothing left to stop.
    void GiveUp(std::string error) {
        if (Done) return;
        if (Operation) Operation->Abort();
        Finish(false, std::move(error));
    }

    // Calls a copy of the map, since a listener may end a wait or start another and so change
    // Listeners during the loop. A listener erased during the round is still called in it.
    void NotifyProgress() {
        if (Listeners.empty()) return;
        auto listeners = Listeners;
        for (auto& [id, listener] : listeners) listener(Progress);
    }

    void PollOnce() {
        if (Done) return;
        Step step;
        try {
            step = Operation->Poll();
        } catch (const std::exception& e) {
            step = Step::Failed(fmt::format("Reading '{}' failed: {}", Path.string(), e.what()));
        }
        switch (step.Outcome) {
        case Step::State::Succeeded:
            Text = std::move(step.Text);
            // Progress reaches 1 and is announced before Finish, because a wait that ends erases
            // its listener and would miss the final value. If a listener aborts here, the Finish
            // below has no effect and the request counts as aborted.
            Progress = 1;
            NotifyProgress();
            Finish(true, {});
            return;
        case Step::State::Failed:
            if (step.Error.empty()) step.Error = fmt::format("Reading '{}' failed", Path.string());
            Finish(false, std::move(step.Error));
            return;
        case Step::State::Pending:
            break;
        }
        // clamp would let NaN through, so a non-finite value leaves the last progress standing;
        // 1.5 becomes 1.
        if (std::isfinite(step.Progress)) Progress = std::clamp(step.Progress, 0.0f, 1.0f);
        NotifyProgress();
        if (Done) return; // a listener aborted it
        // The clock matters only after a pending poll, so an answer that arrives in the frame the
        // time-out falls due still counts. A timeout of 1500 ms is held as 1.5 and compared in
        // seconds.
        const double elapsed = Loop->GetTime().RealTimeSinceStart() - StartTime;
        if (elapsed + DueTolerance >= TimeoutSeconds) {
            TimedOut = true;
            GiveUp(fmt::format("Request timeout: '{}' did not answer within {}", Path.string(), SecondsText(TimeoutSeconds)));
        }
    }
};

std::shared_ptr<FileRequest::IReader> FileRequest::LocalReader() { return std::make_shared<LocalFileReader>(); }

FileRequest FileRequest::Get(std::filesystem::path path, std::chrono::milliseconds timeout,
                             std::shared_ptr<IReader> reader) {
    auto* loop = FrameLoop::Current();
    if (!loop) throw InvalidOperation("A file request needs a running frame loop");
    return Get(*loop, std::move(path), timeout, std::move(reader));
}

FileRequest FileRequest::Get(FrameLoop& loop, std::filesystem::path path, std::chrono::milliseconds timeout,
                             std::shared_ptr<IReader> reader) {
    if (timeout.count() <= 0) {
        throw ArgumentOutOfRange("timeout", std::to_string(timeout.count()) + " ms",
                                 "A file request's time-out must be positive");
    }
    if (!reader) reader = LocalReader();
    auto state = std::make_shared<State>();
    state->Path = std::move(path);
    state->TimeoutSeconds = static_cast<double>(timeout.count()) / 1000.0;
    state->Loop = &loop;
    state->StartTime = loop.GetTime().RealTimeSinceStart();
    state->Operation = reader->Open(state->Path);
    // PollOnce uses Operation without a null check, so a null one has to be refused before the
    // callback is registered.
    if (!state->Operation) throw InvalidOperation("The file reader opened nothing for '" + state->Path.string() + "'");
    // The callback stays registered until Poller is disposed; a strong pointer in it would keep
    // the state alive for that long.
    std::weak_ptr<State> weak = state;
    state->Poller = loop.AddCallback(FramePhase::Resumptions, "FileRequest", [weak] {
        // Held for the poll: a waiter resumed inside it may drop the request.
        if (auto alive = weak.lock()) alive->PollOnce();
    });
    return FileRequest(std::move(state));
}

FileRequest& FileRequest::operator=(FileRequest&& other) noexcept {
    if (this != &other) {
        // A defaulted move would drop the old state without ending it, and a wait still holding
        // that state would keep it polling.
        if (_state) _state->GiveUp("Request aborted: '" + _state->Path.string() + "'");
        _state = std::move(other._state);
    }
    return *this;
}

FileRequest::~FileRequest() {
    if (_state) _state->GiveUp("Request aborted: '" + _state->Path.string() + "'");
}

// These accessors read through _state unchecked, so they must not be called on a moved-from
// request.
const std::filesystem::path& FileRequest::Path() const { return _state->Path; }
float FileRequest::Progress() const { return _state->Progress; }
bool FileRequest::IsDone() const { return _state->Done; }
bool FileRequest::Succeeded() const { return _state->Done && _state->Ok; }
const std::string& FileRequest::Error() const { return _state->Error; }
bool FileRequest::IsTimedOut() const { return _state->TimedOut; }

// The reference points into the shared state and lasts only as long as something holds that state.
const std::string& FileRequest::Text() const {
    if (!_state->Done) throw InvalidOperation("The request for '" + _state->Path.string() + "' has not finished");
    if (!_state->Ok) throw InvalidOperation("The request for '" + _state->Path.string() + "' failed: " + _state->Error);
    return _state->Text;
}

void FileRequest::Abort() { _state->GiveUp("Request aborted: '" + _state->Path.string() + "'"); }

namespace {

// A coroutine of its own over the shared state, so the wait stays valid when
// the FileRequest object that started it moves or goes away.
Task<void> WaitForState(std::shared_ptr<FileRequest::State> state, CancellationToken token,
                        std::function<void(float)> progress);

} // namespace

Task<void> FileRequest::WaitAsync(CancellationToken token, std::function<void(float)> progress) const {
    return WaitForState(_state, std::move(token), std::move(progress));
}

namespace {

Task<void> WaitForState(std::shared_ptr<FileRequest::State> state, CancellationToken token,
                        std::function<void(float)> progress) {
    token.ThrowIfCancellationRequested();
    // A request that has already ended skips the wait, and progress is then not called.
    if (!state->Done) {
        std::uint64_t listener = 0;
        if (progress) {
            listener = state->NextListener++;
            state->Listeners.emplace(listener, std::move(progress));
        }
        // The flag carries the cancellation out of the handler, so the listener is erased on both
        // paths before GiveUp or the result is dealt with.
        bool canceled = false;
        try {
            co_await state->Finished.Wait(token);
        } catch (const OperationCanceled&) {
            canceled = true;
        }
        if (listener) state->Listeners.erase(listener);
        if (canceled) {
            // Has no effect if the request ended in the meantime; the wait still ends with
            // OperationCanceled.
            state->GiveUp("Request aborted: '" + state->Path.string() + "'");
            throw OperationCanceled("The request for '" + state->Path.string() + "' was canceled");
        }
    }
    if (!state->Ok) throw IoError(state->Error);
}

} // namespace

} // namespace Brackwell::Platform
