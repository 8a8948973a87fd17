// A scene component naming the "Configs.json" entry that its object's
// feature reads; set in the scene data.
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Utils::Configs {

class ConfigIdProvider : public Platform::ComponentBase<ConfigIdProvider> {
public:
    ConfigIdProvider() = default;
    explicit ConfigIdProvider(std::string id) : _id(std::move(id)) {}

    const std::string& Id() const { return _id; }

private:
    std::string _id;
};

} // namespace Brackwell::Utils::Configs
