// Lookups with the caller's default in one call.
#pragma once

#include <string_view>

#include "shell/settings/IConfigsService.hpp"

namespace Brackwell::Dockmere::Settings {

class ConfigsServiceExtension {
public:
    template <class T>
    static T GetValueOrDefault(IConfigsService& service, std::string_view key, T defaultValue) {
        T value{};
        return service.TryGet(key, value) ? value : defaultValue;
    }

    // An int setting used as a switch: non-zero is on.
    static bool GetBooleanFromIntOrDefault(IConfigsService& service, std::string_view key, bool defaultValue) {
        int value = 0;
        return service.TryGet(key, value) ? value != 0 : defaultValue;
    }
};

} // namespace Brackwell::Dockmere::Settings
