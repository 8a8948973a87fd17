/*
 * Lets a fish be caught once and tells its subscribers.
 */
#include "world/fish/FishFlow.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Fishing {

DOCKMERE_REGISTER(Component, FishFlow, "FishFlow");

void FishFlow::Catch() {
    if (_caught) return;
    // Set before raising, so a handler that calls Catch again returns at once.
    _caught = true;
    _onFishCatch.Raise();
}

} // namespace Brackwell::Dockmere::Fishing
