#include "platform/services/JsonLinesAnalyticsSdk.hpp"

#include <type_traits>
#include <variant>

#include "platform/core/Log.hpp"
#include "platform/io/IoError.hpp"

namespace Brackwell::Platform {

JsonLinesAnalyticsSdk::JsonLinesAnalyticsSdk(const FileSystem& fileSystem)
    : JsonLinesAnalyticsSdk(fileSystem.PersistentDataPath() / FileName) {}

JsonLinesAnalyticsSdk::JsonLinesAnalyticsSdk(std::filesystem::path file) : _file(std::move(file)) {
    // Appending keeps the events of earlier runs.
    _stream.open(_file, std::ios::out | std::ios::app | std::ios::binary);
    if (!_stream) throw IoError("Cannot open the analytics file " + _file.string() + " for writing.");
}

JsonLinesAnalyticsSdk::~JsonLinesAnalyticsSdk() {
    _stream.flush();
    CheckStream("flush");
}

void JsonLinesAnalyticsSdk::Report(std::string_view name, const AnalyticsDictionary& params) {
    _stream << ToLine(name, params) << '\n';
    CheckStream("write an event to");
}

void JsonLinesAnalyticsSdk::Flush() {
    _stream.flush();
    CheckStream("flush");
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

void JsonLinesAnalyticsSdk::CheckStream(std::string_view action) {
    if (_stream) return;
    if (!_failureLogged) {
        Log::Error("[JsonLinesAnalyticsSdk] Cannot " + std::string(action) + " " + _file.string() +
                   "; analytics events are being lost.");
        _failureLogged = true;
    }
    // Clear the error so that a later write gets its chance once the disk recovers.
    _stream.clear();
}

} // namespace Brackwell::Platform
