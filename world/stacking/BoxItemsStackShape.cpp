/*
 * Registers the box shape under its content name; its slot rotation is computed inline in the
 * class.
 */
#include "world/stacking/BoxItemsStackShape.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, BoxItemsStackShape, "BoxItemsStackShape");

} // namespace Brackwell::Dockmere::ItemsStacking
