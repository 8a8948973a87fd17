// The scene's toast places: the parent pooled toasts are shown under and the
// two pools, one per toast kind.
#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"

namespace Brackwell::Dockmere::Ui {

struct ToastsServiceArgs {
    Platform::Handle<Platform::GameObject> ToastsParent;
    Platform::Handle<Utils::Pools::ObjectPoolBehaviour> ConsumableToastsPool;
    Platform::Handle<Utils::Pools::ObjectPoolBehaviour> TextToastsPool;

    // All three are required.
    template <class V>
    void Fields(V& v);
};

} // namespace Brackwell::Dockmere::Ui
