#include "world/stacking/StackingInstaller.hpp"

#include <memory>

#include "platform/core/CloneContext.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, StackingInstaller, "StackingInstaller");

void StackingInstaller::InstallBindings(Platform::Container& container) {
    if (!_slotsPool) throw Platform::ArgumentNull("_slotsPool");
    container.Bind<Platform::Handle<ItemsStackSlotsPool>>()
        .ToSelf()
        .FromInstance(std::make_shared<Platform::Handle<ItemsStackSlotsPool>>(_slotsPool))
        .AsSingle();
}

void StackingInstaller::ReadFields(Platform::FieldReader& reader) { reader.Required("_slotsPool", _slotsPool); }

void StackingInstaller::RemapHandles(Platform::CloneContext& context) { context.RemapInPlace(_slotsPool); }

} // namespace Brackwell::Dockmere::ItemsStacking
