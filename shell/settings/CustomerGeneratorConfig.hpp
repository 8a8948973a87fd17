// A passenger generator: the departure area its passengers fly from, when it
// starts, how often it sends one, and the character kinds it picks from.
#pragma once

#include <memory>
#include <vector>

#include "shell/settings/CharacterId.hpp"
#include "shell/settings/ConfigBase.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"

namespace Brackwell::Dockmere::Configs {

class CustomerGeneratorConfig : public ConfigBase {
public:
    CustomerGeneratorConfig() = default;

    const std::shared_ptr<const Level::LevelObjectPersistenceId>& DepartureAreaId() const { return _departureAreaId; }
    float Delay() const { return _delay; }
    float Interval() const { return _interval; }
    const std::vector<std::shared_ptr<const Gameplay::Characters::CharacterId>>& Characters() const { return _characters; }

    // The area and every listed character are required.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    std::shared_ptr<const Level::LevelObjectPersistenceId> _departureAreaId;
    float _delay = 0;
    float _interval = 0;
    std::vector<std::shared_ptr<const Gameplay::Characters::CharacterId>> _characters;
};

} // namespace Brackwell::Dockmere::Configs
