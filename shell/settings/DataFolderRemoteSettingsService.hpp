// The stand-in remote-settings source the game binds: it answers the keys of
// an optional file "RemoteSettings.json" in the persistent data folder, so a
// player or a test can switch settings on without a remote provider. The file
// is one JSON object of key to text, number or bool ({"ExtraReward": 1});
// every value is kept as its text and converted by the configs service like
// any remote answer. No file means no answers, so every setting takes its
// default, as with the plain source.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/di/InjectRecipe.hpp"
#include "platform/io/FileSystem.hpp"
#include "shell/settings/RemoteSettingsService.hpp"

namespace Brackwell::Dockmere::Settings {

class DataFolderRemoteSettingsService : public RemoteSettingsService {
public:
    static constexpr std::string_view FileName = "RemoteSettings.json";

    // Reads the file at once. A file that is not a JSON object, or a key
    // whose value is not a text, number or bool, throws ContentError naming
    // the file and the key; an unreadable file throws IoError.
    DOCKMERE_INJECT(DataFolderRemoteSettingsService, std::shared_ptr<Platform::FileSystem>)
    explicit DataFolderRemoteSettingsService(std::shared_ptr<Platform::FileSystem> files);

    // The file's text for the key; absent when there is no file or no such key.
    std::optional<std::string> GetRemoteConfigsValueAsString(std::string_view key,
                                                             std::optional<std::string> defaultValue) override;

    // Where the file is looked for.
    static std::filesystem::path PathIn(const Platform::FileSystem& files);

private:
    void Load(const Platform::FileSystem& files);
};

} // namespace Brackwell::Dockmere::Settings
