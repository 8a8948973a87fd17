// Where the passenger generators sit and where the passengers they send are
// parented, as the customers' installer reads them from the scene.
#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

struct CustomerGeneratorServiceParams {
    Platform::Handle<Platform::GameObject> GeneratorRoot;
    Platform::Handle<Platform::GameObject> CustomerRoot;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
