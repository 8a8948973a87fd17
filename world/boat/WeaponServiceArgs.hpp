// The weapon installer's scene data: the boat the service starts.
#pragma once

#include "platform/core/Handle.hpp"
#include "world/boat/WeaponBoatFlow.hpp"

namespace Brackwell::Dockmere::Boat {

struct WeaponServiceArgs {
    Platform::Handle<WeaponBoatFlow> WeaponBoat;

    // "WeaponBoat" ({"ref": ...}), required.
    template <class V>
    void Fields(V& v) {
        v.Required("WeaponBoat", WeaponBoat);
    }
};

} // namespace Brackwell::Dockmere::Boat
