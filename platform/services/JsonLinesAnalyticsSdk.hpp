// The analytics SDK of this build: each event becomes one JSON line,
// {"name": ..., "params": {...}} with the parameters in their order, appended
// to "analytics.jsonl" in the persistent data folder. Lines are buffered until
// Flush() or destruction. A failed write is logged and does not reach the
// game: analytics never stops play.
#pragma once

#include <filesystem>
#include <fstream>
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
    // Appends to the given file; throws IoError when it cannot be opened.
    explicit JsonLinesAnalyticsSdk(std::filesystem::path file);
    ~JsonLinesAnalyticsSdk() override;
    JsonLinesAnalyticsSdk(const JsonLinesAnalyticsSdk&) = delete;
    JsonLinesAnalyticsSdk& operator=(const JsonLinesAnalyticsSdk&) = delete;

    void Report(std::string_view name, const AnalyticsDictionary& params) override;
    void Flush() override;

    const std::filesystem::path& FilePath() const { return _file; }

    // The line written for one event, without the line break.
    static std::string ToLine(std::string_view name, const AnalyticsDictionary& params);
    static nlohmann::ordered_json ToJson(const AnalyticsDictionary& params);

private:
    void CheckStream(std::string_view action);

    std::filesystem::path _file;
    std::ofstream _stream;
    bool _failureLogged = false;
};

} // namespace Brackwell::Platform
