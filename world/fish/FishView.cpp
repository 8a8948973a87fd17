/*
 * Registers the component that links a fish's collider to its flow.
 */
#include "world/fish/FishView.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Fishing {

DOCKMERE_REGISTER(Component, FishView, "FishView");

} // namespace Brackwell::Dockmere::Fishing
