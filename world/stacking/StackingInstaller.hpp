// Gameplay-scene installer of the stacks' shared parts: the scene's slot
// pool, bound as Handle<ItemsStackSlotsPool> for every stack's Construct.
// It lives in the world layer because the shell's products installer cannot
// name a world type.
// Content: "SlotsPool" ({"ref": ...}, required).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

class StackingInstaller : public Platform::ComponentBase<StackingInstaller>, public Platform::IInstaller {
public:

    // Throws ArgumentNull without a slot pool, so the scene fails at its load.
    void InstallBindings(Platform::Container& container) override;
    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<ItemsStackSlotsPool> _slotsPool;
};

} // namespace Brackwell::Dockmere::ItemsStacking
