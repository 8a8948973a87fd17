// The log sink: info, warning and error lines to stderr, with a capture hook
// so tests can read what was logged.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Brackwell::Platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel Level;
    std::string Message;
};

std::string_view ToString(LogLevel level);

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are not printed to the console (captures see all).
    static void SetConsoleLevel(LogLevel level);
};

// While alive, records every line logged (from any thread). Captures nest; the
// innermost one also silences the console unless DOCKMERE_LOG_VERBOSE is set.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogLevel level) const;
    int Count(LogLevel level) const;
    // True when some line of the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    friend class Log;
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

} // namespace Brackwell::Platform
