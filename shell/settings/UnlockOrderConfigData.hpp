// The order in which unlockers open; an unlocker not listed may open at any time.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene_io/DataAsset.hpp"
#include "shell/settings/UnlockerPersistenceId.hpp"

namespace Brackwell::Platform {
class FieldReader;
}

namespace Brackwell::Dockmere::Configs {

class UnlockOrderConfigData : public Platform::DataAsset {
public:
    UnlockOrderConfigData() = default;
    explicit UnlockOrderConfigData(std::vector<std::shared_ptr<const Level::UnlockerPersistenceId>> order);

    // The id's position in the order (GUID equality), or -1 when it is not listed.
    int FindOrder(const Level::UnlockerPersistenceId& id) const;
    const std::vector<std::shared_ptr<const Level::UnlockerPersistenceId>>& Order() const { return _order; }

    // Every listed unlocker is required.
    template <class V>
    void Fields(V& v);
    // Refuses read values the field list cannot check alone.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    std::vector<std::shared_ptr<const Level::UnlockerPersistenceId>> _order;
};

} // namespace Brackwell::Dockmere::Configs
