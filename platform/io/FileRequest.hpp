// A local file request: reads a file (such as a streaming asset) through a
// reader that the loop polls once per frame in FramePhase::Resumptions, with a
// time-out on real (unscaled) time, progress, abort and an awaitable end.
// The reader is injectable so tests can make a request succeed after some
// frames, fail, or never answer.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Platform {

class FrameLoop;

class FileRequest {
public:
    static constexpr std::chrono::milliseconds DefaultTimeout{10000};

    // What one poll of a read found.
    struct Step {
        enum class State { Pending, Succeeded, Failed };
        State Outcome = State::Pending;
        // 0 to 1 while pending.
        float Progress = 0;
        std::string Text;
        std::string Error;

        static Step Pending(float progress = 0) { return {State::Pending, progress, {}, {}}; }
        static Step Succeeded(std::string text) { return {State::Succeeded, 1, std::move(text), {}}; }
        static Step Failed(std::string error) { return {State::Failed, 0, {}, std::move(error)}; }
    };

    // One read in flight. Poll is called once per frame until it ends; Abort
    // when the request gives up on it (time-out, abort, cancellation).
    class IOperation {
    public:
        virtual ~IOperation() = default;
        virtual Step Poll() = 0;
        virtual void Abort() {}
    };

    class IReader {
    public:
        virtual ~IReader() = default;
        virtual std::unique_ptr<IOperation> Open(const std::filesystem::path& path) = 0;
    };

    // Reads the whole file from disk on the first poll.
    static std::shared_ptr<IReader> LocalReader();

    // Sends a request on the current frame loop (InvalidOperation without one).
    // A null reader reads from disk. The first poll comes in the next frame.
    static FileRequest Get(std::filesystem::path path, std::chrono::milliseconds timeout = DefaultTimeout,
                           std::shared_ptr<IReader> reader = nullptr);
    static FileRequest Get(FrameLoop& loop, std::filesystem::path path,
                           std::chrono::milliseconds timeout = DefaultTimeout, std::shared_ptr<IReader> reader = nullptr);

    FileRequest(FileRequest&&) noexcept = default;
    FileRequest& operator=(FileRequest&& other) noexcept;
    FileRequest(const FileRequest&) = delete;
    FileRequest& operator=(const FileRequest&) = delete;
    // A request still running when its owner lets go of it is aborted, so
    // nothing keeps polling for no one.
    ~FileRequest();

    const std::filesystem::path& Path() const;
    // 0 to 1; 1 once it succeeded.
    float Progress() const;
    bool IsDone() const;
    bool Succeeded() const;
    // Why it failed ("" while running or after success): the reader's error,
    // the time-out, or the abort.
    const std::string& Error() const;
    bool IsTimedOut() const;
    // The file's text after success; InvalidOperation before that or after a failure.
    const std::string& Text() const;
    // Ends a running request as failed and stops its reader; nothing once it is done.
    void Abort();

    // Completes when the request ends: normally on success, with IoError
    // carrying Error() on failure. progress, when given, hears the progress
    // after each poll while it waits. A cancellation of the token aborts the
    // request and ends the wait with OperationCanceled.
    Task<void> WaitAsync(CancellationToken token = {}, std::function<void(float)> progress = {}) const;

    struct State;

private:
    explicit FileRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

} // namespace Brackwell::Platform
