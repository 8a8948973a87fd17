// Typed lookups of settings that a remote source may change without a new
// build. A lookup that finds nothing returns false; the caller applies its
// own default.
#pragma once

#include <string>
#include <string_view>

namespace Brackwell::Dockmere::Settings {

class IConfigsService {
public:
    virtual ~IConfigsService() = default;

    // On false the value is the type's zero (empty for texts).
    virtual bool TryGet(std::string_view key, std::string& value) = 0;
    virtual bool TryGet(std::string_view key, int& value) = 0;
    virtual bool TryGet(std::string_view key, float& value) = 0;
    virtual bool TryGet(std::string_view key, double& value) = 0;
    virtual bool TryGet(std::string_view key, bool& value) = 0;
};

} // namespace Brackwell::Dockmere::Settings
