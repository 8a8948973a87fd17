#include "platform/services/JsonLinesAnalyticsSdk.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <type_traits>
#include <variant>

#include "platform/core/Log.hpp"

namespace Brackwell::Platform {

JsonLinesAnalyticsSdk::JsonLinesAnalyticsSdk(const FileSystem& fileSystem)
    : JsonLinesAnalyticsSdk(fileSystem.PersistentDataPath() / FileName) {}

JsonLinesAnalyticsSdk::JsonLinesAnalyticsSdk(std::filesystem::path file) : _file(std::move(file)) {
    // Appending keeps the events of earlier runs; O_APPEND puts every write
    // at the end whole.
    _fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    struct stat st{};
    if (_fd >= 0 && (::fstat(_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(_fd);
        _fd = -1;
        errno = EISDIR;
    }
    if (_fd < 0) {
        Log::Warning("[JsonLinesAnalyticsSdk] Cannot open the analytics file " + _file.string() + " (" + std::strerror(errno) +
                     "); analytics events are not written this run.");
        _failureLogged = true;
        return;
    }
    CloseTornLastLine();
}

JsonLinesAnalyticsSdk::~JsonLinesAnalyticsSdk() {
    if (_fd >= 0) ::close(_fd);
}

void JsonLinesAnalyticsSdk::CloseTornLastLine() {
    // A run killed inside a write can leave a last line without its break;
    // ending it here keeps this run's first event on a line of its own.
    const off_t size = ::lseek(_fd, 0, SEEK_END);
    if (size <= 0) return;
    const int reader = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) return;
    char last = '\n';
    const bool read = ::pread(reader, &last, 1, size - 1) == 1;
    ::close(reader);
    if (read && last != '\n') Append("\n", "close the torn last line of");
}

void JsonLinesAnalyticsSdk::Report(std::string_view name, const AnalyticsDictionary& params) {
    if (_fd < 0) return;
    Append(ToLine(name, params) + '\n', "write an event to");
}

void JsonLinesAnalyticsSdk::Flush() {}

void JsonLinesAnalyticsSdk::Append(const std::string& bytes, std::string_view action) {
    // One write per line: a short write (a full disk) is not continued, since
    // the rest would land after whatever another line put there.
    ssize_t n;
    do {
        n = ::write(_fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(bytes.size())) return;
    const std::string reason = n < 0 ? std::strerror(errno) : "short write";
    if (n > 0) {
        // Close the partial line so that the next one parses.
        (void)!::write(_fd, "\n", 1);
    }
    if (!_failureLogged) {
        Log::Error("[JsonLinesAnalyticsSdk] Cannot " + std::string(action) + " " + _file.string() + " (" + reason +
                   "); analytics events are being lost.");
        _failureLogged = true;
    }
}

std::string JsonLinesAnalyticsSdk::ToLine(std::string_view name, const AnalyticsDictionary& params) {
    nlohmann::ordered_json line;
    line["name"] = std::string(name);
    line["params"] = ToJson(params);
    // Texts that are not valid UTF-8 are written with replacement characters instead of failing the report.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json JsonLinesAnalyticsSdk::ToJson(const AnalyticsDictionary& params) {
    auto object = nlohmann::ordered_json::object();
    // Not a structured binding: clang 14 cannot capture one in the lambda.
    for (const auto& entry : params) {
        const auto& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::shared_ptr<AnalyticsDictionary>>) {
                    object[key] = ToJson(*v);
                } else {
                    object[key] = v;
                }
            },
            entry.second);
    }
    return object;
}

} // namespace Brackwell::Platform
