/*
 * Reads the config file, parses it on a worker and stores the result in a state object that the
 * lookups read. InitializeAsync claims the Loading flag and passes the shared state to Load, which
 * sets Timestamp and Configs only after reading and parsing have both succeeded. Lookups go
 * through Find, which throws until Configs is set, so a load has to finish before the first one.
 */
#include "foundation/configs/RemoteConfigsService.hpp"

#include <fmt/format.h>

#include "platform/core/JsonDepthLimit.hpp"
#include "platform/tasks/RunOnThreadPool.hpp"

namespace Brackwell::Utils::Configs {

using Platform::CancellationToken;
using Platform::FileRequest;
using Platform::Task;
using Json = nlohmann::ordered_json;

namespace {

// A coroutine over the shared state, so a service dropped mid-load leaves
// nothing dangling.
Task<void> Load(std::shared_ptr<RemoteConfigsService::State> state, std::filesystem::path path,
                std::shared_ptr<FileRequest::IReader> reader, CancellationToken token,
                std::function<void(float)> progress) {
    // The destructor clears Loading on success, failure and cancellation alike, so a failed load
    // can be tried again.
    struct LoadingFlag {
        RemoteConfigsService::State& Target;
        ~LoadingFlag() { Target.Loading = false; }
    } flag{*state};

    auto request = FileRequest::Get(path, RemoteConfigsService::RequestTimeout, std::move(reader));
    auto reading = request.WaitAsync(token, std::move(progress));
    co_await reading;
    // Locals, not temporaries: g++ 12 destroys temporaries of a co_await
    // expression twice.
    auto parse = [text = request.Text(), origin = path.string()] { return RemoteConfigsService::Parse(text, origin); };
    // The lambda holds its own copies of the text and path, so the worker needs neither the
    // request nor the state.
    auto parsing = Platform::RunOnThreadPool(std::move(parse), token);
    Json parsed = co_await parsing;
    // Read the timestamp first: the move on the next line empties parsed.
    state->Timestamp = RemoteConfigsService::TimestampOf(parsed);
    state->Configs = std::move(parsed);
}

} // namespace

// Runs on a worker: touches nothing but the text it was handed.
Json RemoteConfigsService::Parse(const std::string& text, const std::string& origin) {
    Json parsed;
    // Deeper documents are refused while parsing: writing one back out (the
    // timestamp, GetConfigAsString) recurses once per level and would run
    // out of stack.
    try {
        parsed = Platform::ParseJsonWithDepthLimit<Json>(text);
    } catch (const Json::parse_error& e) {
        throw Platform::FormatError(fmt::format("'{}' is not valid JSON: {}", origin, e.what()));
    } catch (const Platform::FormatError& e) {
        throw Platform::FormatError(fmt::format("'{}' is refused: {}", origin, e.what()));
    }
    // Text such as [1] or null is valid JSON but has no members to find by id.
    if (!parsed.is_object()) {
        throw Platform::FormatError(
            fmt::format("'{}' must hold a JSON object of configs, not {}", origin, parsed.type_name()));
    }
    return parsed;
}

// A text value comes back without quotes and any other value as its JSON, so the number 17 gives
// "17".
std::string RemoteConfigsService::TimestampOf(const Json& configs) {
    auto found = configs.find("Timestamp");
    if (found == configs.end()) return "";
    return found->is_string() ? found->get<std::string>() : found->dump();
}

RemoteConfigsService::RemoteConfigsService(std::filesystem::path streamingAssetsPath,
                                           std::shared_ptr<FileRequest::IReader> reader)
    : _streamingAssetsPath(std::move(streamingAssetsPath)), _reader(std::move(reader)) {}

std::filesystem::path RemoteConfigsService::ConfigsFilePath() const {
    return _streamingAssetsPath / ConfigsFileName;
}

// This is a plain function, not a coroutine, so a cancelled token or a second call during a load
// throws at the call itself rather than at the await. Loading is set here, before Load is called,
// to shut out that second call.
Task<void> RemoteConfigsService::InitializeAsync(CancellationToken token, std::function<void(float)> progress) {
    token.ThrowIfCancellationRequested();
    if (_state->Loading) throw Platform::InvalidOperation("Configs.json is already being loaded");
    // Once loaded, the file is not read again; the caller gets a task with nothing to do.
    if (IsLoaded()) return [](std::shared_ptr<State>) -> Task<void> { co_return; }(_state);
    _state->Loading = true;
    return Load(_state, ConfigsFilePath(), _reader, std::move(token), std::move(progress));
}

// The result points into the stored document. An entry whose value is JSON null is still found, so
// only a missing id gives nullptr.
const Json* RemoteConfigsService::Find(std::string_view configId) const {
    if (!_state->Configs) {
        throw Platform::InvalidOperation(fmt::format("Config '{}' was asked for before Configs.json was loaded", configId));
    }
    auto found = _state->Configs->find(configId);
    return found == _state->Configs->end() ? nullptr : &*found;
}

// Values other than text are written with two-space indents; a JSON null entry gives "null",
// unlike a missing one.
std::string RemoteConfigsService::GetConfigAsString(std::string_view configId) const {
    const auto* entry = Find(configId);
    if (!entry) return "";
    return entry->is_string() ? entry->get<std::string>() : entry->dump(2);
}

std::string RemoteConfigsService::ConversionMessage(std::string_view configId, std::string_view reason) const {
    return fmt::format("Config '{}' of '{}' does not fit the asked type: {}", configId, ConfigsFilePath().string(),
                       reason);
}

} // namespace Brackwell::Utils::Configs
