// The loader of "Configs.json", the streaming asset that holds the upgrade
// tables of the fishing boat and of the world upgrade spots. It reads the
// file once at start-up through a local file request, parses it off the main
// thread and then answers typed lookups by config id.
#pragma once

#include "platform/core/JsonDepthLimit.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/JsonNumber.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/io/FileRequest.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Utils::Configs {

class RemoteConfigsService {
public:
    static constexpr std::string_view ConfigsFileName = "Configs.json";
    static constexpr std::string_view NotLoadedTimestamp = "Not loaded yet";
    static constexpr std::chrono::milliseconds RequestTimeout{10000};

    DOCKMERE_INJECT(RemoteConfigsService, std::filesystem::path, Platform::IfBound<Platform::FileRequest::IReader>)
    // A null reader reads from disk.
    explicit RemoteConfigsService(std::filesystem::path streamingAssetsPath,
                                  std::shared_ptr<Platform::FileRequest::IReader> reader = nullptr);

    // The streaming-assets folder joined with "Configs.json".
    std::filesystem::path ConfigsFilePath() const;

    // Reads and parses the file. Fails, leaving the service not loaded, with
    // IoError when the file cannot be read in 10 s of real time, FormatError
    // when its text is no JSON object, and OperationCanceled when the token
    // is cancelled (which also aborts the read). Nothing is logged here: the
    // caller's start-up stops on the failure and reports it. progress hears
    // the request's progress (0 to 1) each frame while the file is read.
    Platform::Task<void> InitializeAsync(Platform::CancellationToken token,
                                         std::function<void(float)> progress = {});

    bool IsLoaded() const { return _state->Configs.has_value(); }
    // "Not loaded yet" until loaded, then the file's "Timestamp" ("" when absent).
    const std::string& ConfigsTimestamp() const { return _state->Timestamp; }

    // The top-level member named exactly configId converted to T by its JSON
    // conversion; false and a default T when there is none. An entry that
    // does not fit T fails with FormatError naming the id. Lookups before the
    // load fail with InvalidOperation.
    template <class T>
    bool TryGet(std::string_view configId, T& config) const {
        const auto* entry = Find(configId);
        if (!entry) {
            config = T{};
            return false;
        }
        config = Convert<T>(*entry, [&](std::string_view reason) { return ConversionMessage(configId, reason); });
        return true;
    }

    // entry converted to T as TryGet converts it: a number must fit T (a
    // cast would wrap or be undefined); anything else goes through T's JSON
    // conversion. Fails with FormatError carrying message(reason).
    template <class T, class Message>
    static T Convert(const nlohmann::ordered_json& entry, const Message& message) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (entry.is_number()) {
                if (auto number = Platform::JsonNumberAs<T>(entry)) return *number;
                throw Platform::FormatError(message("the number " + entry.dump() + " is out of range"));
            }
        }
        try {
            return entry.template get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw Platform::FormatError(message(e.what()));
        }
    }

    // The member's JSON text, a text value without its quotes, "" when absent.
    std::string GetConfigAsString(std::string_view configId) const;

    // The configs of a file's text: FormatError naming origin for text that
    // is no JSON object or nests deeper than MaxNesting. What the load runs
    // off the main thread.
    static nlohmann::ordered_json Parse(const std::string& text, const std::string& origin);
    static constexpr int MaxNesting = Platform::MaxJsonDepth;
    // The "Timestamp" member as ConfigsTimestamp shows it.
    static std::string TimestampOf(const nlohmann::ordered_json& configs);

    struct State {
        std::optional<nlohmann::ordered_json> Configs;
        std::string Timestamp{NotLoadedTimestamp};
        bool Loading = false;
    };

private:
    const nlohmann::ordered_json* Find(std::string_view configId) const;
    std::string ConversionMessage(std::string_view configId, std::string_view reason) const;

    std::filesystem::path _streamingAssetsPath;
    std::shared_ptr<Platform::FileRequest::IReader> _reader;
    // Shared with a load in flight, which may outlive the service.
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Brackwell::Utils::Configs
