/*
 * Fills the inherited settings cache once, during construction, from an optional JSON file, and
 * answers later lookups from memory. Edits to the file after that have no effect on this object.
 */
#include "shell/settings/DataFolderRemoteSettingsService.hpp"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/Exceptions.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/scene_io/ContentError.hpp"

namespace Brackwell::Dockmere::Settings {

namespace {
// The file's settings are small; anything bigger is no settings file.
constexpr std::size_t MaxSettingsBytes = 64u * 1024u;
} // namespace

// The file system is needed only for this one read and is not kept.
DataFolderRemoteSettingsService::DataFolderRemoteSettingsService(std::shared_ptr<Platform::FileSystem> files) {
    if (!files) throw Platform::ArgumentNull("files");
    Load(*files);
}

std::filesystem::path DataFolderRemoteSettingsService::PathIn(const Platform::FileSystem& files) {
    return files.PersistentDataPath() / std::string(FileName);
}

void DataFolderRemoteSettingsService::Load(const Platform::FileSystem& files) {
    const std::filesystem::path path = PathIn(files);
    // Leaves the cache unset, which the lookup treats as no answer for any key.
    if (!files.Exists(path)) return;
    const std::string fileName = path.string();
    // The size limit of 64 KiB goes with the read, ahead of any parsing.
    const std::string text = files.ReadAllText(path, MaxSettingsBytes);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw Platform::ContentError(fileName, "", "", std::string("not valid JSON: ") + e.what());
    }
    // Valid JSON can still be a list or a bare value, which has no keys to look up.
    if (!document.is_object()) {
        throw Platform::ContentError(fileName, "", "", "must be one JSON object of setting keys to values");
    }
    std::map<std::string, std::string, std::less<>> settings;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            settings[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            // Booleans become the words True and False, while a number 1 becomes the text 1. Null,
            // lists and nested objects are refused below.
            settings[key] = value.get<bool>() ? "True" : "False";
        } else if (value.is_number()) {
            // The number as written (a whole number of any size keeps its digits).
            settings[key] = value.dump();
        } else {
            throw Platform::ContentError(fileName, "", key, "a setting must be a text, a number or true/false");
        }
    }
    // Set only after every value has been converted, so a bad entry never leaves a half-filled
    // cache.
    _settingsCache = std::move(settings);
}

// The caller's default is ignored: an absent result leaves the choice of default to the caller.
std::optional<std::string> DataFolderRemoteSettingsService::GetRemoteConfigsValueAsString(
    std::string_view key, std::optional<std::string>) {
    if (!_settingsCache) return std::nullopt;
    auto it = _settingsCache->find(key);
    if (it == _settingsCache->end()) return std::nullopt;
    return it->second;
}

} // namespace Brackwell::Dockmere::Settings
