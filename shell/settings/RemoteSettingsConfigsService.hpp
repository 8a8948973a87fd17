// IConfigsService over the remote-settings source: converts the source's text
// to the asked type with invariant (locale-free) parsing. A text that does not
// convert counts as no answer and is logged with its key, so a bad remote
// value falls back to the caller's default instead of breaking start-up.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/di/InjectRecipe.hpp"
#include "shell/settings/IConfigsService.hpp"
#include "shell/settings/RemoteSettingsService.hpp"

namespace Brackwell::Dockmere::Settings {

class RemoteSettingsConfigsService : public IConfigsService {
public:
    DOCKMERE_INJECT(RemoteSettingsConfigsService, std::shared_ptr<RemoteSettingsService>)
    explicit RemoteSettingsConfigsService(std::shared_ptr<RemoteSettingsService> remoteSettings);

    bool TryGet(std::string_view key, std::string& value) override;
    bool TryGet(std::string_view key, int& value) override;
    bool TryGet(std::string_view key, float& value) override;
    bool TryGet(std::string_view key, double& value) override;
    bool TryGet(std::string_view key, bool& value) override;

    // The converters, whole text only ("12" but not "12x"); surrounding white
    // space and a leading '+' are allowed. Non-finite numbers do not convert.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    // "True" or "False" in any letter case.
    static std::optional<bool> ParseBool(std::string_view text);

private:
    // The source's text; absent or empty is no answer.
    std::optional<std::string> Text(std::string_view key);
    template <class T, class Parse>
    bool Convert(std::string_view key, T& value, Parse parse, std::string_view typeName);

    std::shared_ptr<RemoteSettingsService> _remoteSettings;
};

} // namespace Brackwell::Dockmere::Settings
