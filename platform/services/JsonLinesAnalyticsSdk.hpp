// The analytics SDK of this build: each event becomes one JSON line,
// {"name": ..., "params": {...}} with the parameters in their order, appended
// to "analytics.jsonl" in the persistent data folder. Each line goes to the
// file with its line break in one write, so a killed game leaves whole lines
// only (at worst one torn last line, which the next run closes off before
// appending). A file that cannot be opened or written is logged once and the
// events are dropped: analytics never stops play.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/io/FileSystem.hpp"
#include "platform/services/IAnalyticsSdk.hpp"

namespace Brackwell::Platform {

class JsonLinesAnalyticsSdk : public IAnalyticsSdk {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    // Appends to FileName in the persistent data folder.
    explicit JsonLinesAnalyticsSdk(const FileSystem& fileSystem);
    // Appends to the given file. When it cannot be opened one warning is
    // logged and every event is dropped (IsWriting() is false).
    explicit JsonLinesAnalyticsSdk(std::filesystem::path file);
    ~JsonLinesAnalyticsSdk() override;
    JsonLinesAnalyticsSdk(const JsonLinesAnalyticsSdk&) = delete;
    JsonLinesAnalyticsSdk& operator=(const JsonLinesAnalyticsSdk&) = delete;

    void Report(std::string_view name, const AnalyticsDictionary& params) override;
    // Lines are written as they are reported; nothing is held back.
    void Flush() override;

    const std::filesystem::path& FilePath() const { return _file; }
    bool IsWriting() const { return _fd >= 0; }

    // The line written for one event, without the line break.
    static std::string ToLine(std::string_view name, const AnalyticsDictionary& params);
    static nlohmann::ordered_json ToJson(const AnalyticsDictionary& params);

private:
    void Append(const std::string& bytes, std::string_view action);
    void CloseTornLastLine();

    std::filesystem::path _file;
    int _fd = -1;
    bool _failureLogged = false;
};

} // namespace Brackwell::Platform
