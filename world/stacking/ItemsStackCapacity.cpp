/*
 * Registers the capacity component with the scene loader under "ItemsStackCapacity"; its behaviour
 * is all in the header.
 */
#include "world/stacking/ItemsStackCapacity.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, ItemsStackCapacity, "ItemsStackCapacity");

} // namespace Brackwell::Dockmere::ItemsStacking
