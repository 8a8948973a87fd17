// Gameplay-scene installer of the equipment pool (bound as
// Handle<EquipmentPool>): the customer and assistant generators hand it to
// their characters, who take and return items through it.
// Content: "EquipmentPool" ({"ref": ...}, required).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "world/environment/EquipmentPool.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

class EquipmentInstaller : public Platform::ComponentBase<EquipmentInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<EquipmentPool> _equipmentPool;
};

} // namespace Brackwell::Dockmere::Gameplay::Env
