/*
 * Hands each logged line to the captures registered at that moment, then prints it to stderr
 * unless a capture or the console level holds it back. Captures add and remove themselves in one
 * shared list, and a mutex guards that list. Write takes the list's mutex before a capture's own,
 * while the read methods take only the capture's, so the two locks are never taken in opposite
 * orders.
 */
#include "platform/core/Log.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Brackwell::Platform {

namespace {

struct LogState {
    std::mutex Mutex;
    std::vector<LogCapture*> Captures;
    std::atomic<LogLevel> ConsoleLevel{LogLevel::Info};
};

// Built on first use, so a line logged during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

bool Verbose() {
    // The environment is read once; setting the variable after the first call changes nothing.
    static const bool verbose = std::getenv("DOCKMERE_LOG_VERBOSE") != nullptr;
    return verbose;
}

} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    bool silenced = false;
    {
        // Held for the whole loop: a capture's destructor needs the same lock, so no pointer in
        // the list can dangle here.
        std::lock_guard lock(state.Mutex);
        for (LogCapture* capture : state.Captures) {
            std::lock_guard captureLock(capture->_mutex);
            capture->_entries.push_back({level, std::string(message)});
        }
        silenced = !state.Captures.empty() && !Verbose();
    }
    if (silenced || level < state.ConsoleLevel.load()) {
        return;
    }
    // The precision bounds the read, as a string_view need not end in a null.
    std::fprintf(stderr, "%s: %.*s\n", ToString(level).data(), static_cast<int>(message.size()),
                 message.data());
}

void Log::SetConsoleLevel(LogLevel level) { State().ConsoleLevel = level; }

LogCapture::LogCapture() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    // Erased by address, so captures may end in any order.
    std::erase(state.Captures, this);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& e : _entries) {
        if (e.Level == level) {
            out.push_back(e.Message);
        }
    }
    return out;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const LogEntry& e) { return e.Level == level; }));
}

// An empty text matches any line of the level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.Level == level && e.Message.find(text) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace Brackwell::Platform
