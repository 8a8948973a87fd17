/*
 * Registers the push animation that leaves the item as the push placed it.
 */
#include "world/stacking/ItemStackPushStubAnimation.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, ItemStackPushStubAnimation, "ItemStackPushStubAnimation");

} // namespace Brackwell::Dockmere::ItemsStacking
