// The navigation installer's scene data: the root under which the
// navigation surfaces sit.
#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Gameplay::Navigation {

struct NavigationServiceParameters {
    Platform::Handle<Platform::GameObject> NavigationRoot;

    // "NavigationRoot", required.
    template <class V>
    void Fields(V& v);
};

} // namespace Brackwell::Dockmere::Gameplay::Navigation
