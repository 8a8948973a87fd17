#include "world/stacking/StackingInstaller.hpp"

#include <memory>

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, StackingInstaller, "StackingInstaller");

void StackingInstaller::InstallBindings(Platform::Container& container) {
    if (!_slotsPool) throw Platform::ArgumentNull("SlotsPool");
    container.Bind<Platform::Handle<ItemsStackSlotsPool>>()
        .ToSelf()
        .FromInstance(std::make_shared<Platform::Handle<ItemsStackSlotsPool>>(_slotsPool))
        .AsSingle();
}

template <class V>
void StackingInstaller::Fields(V& v) { v.Required("SlotsPool", _slotsPool); }

DOCKMERE_FIELDS(StackingInstaller);

} // namespace Brackwell::Dockmere::ItemsStacking
