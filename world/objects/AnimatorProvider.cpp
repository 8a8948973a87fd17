/*
 * Registers the provider as a component by name; its field and accessor are inline in the header.
 */
#include "world/objects/AnimatorProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

DOCKMERE_REGISTER(Component, AnimatorProvider, "AnimatorProvider");

} // namespace Brackwell::Dockmere::Gameplay::World
