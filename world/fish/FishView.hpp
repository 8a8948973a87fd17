// What a catch zone sees of a fish: the component on the fish's collider
// object, pointing at the fish's root flow and its rigid body.
// Content: "FishFlow" ({"ref": ...}, required), "Rigidbody" ({"ref": ...}).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "world/fish/FishFlow.hpp"

namespace Brackwell::Dockmere::Fishing {

class FishView : public Platform::ComponentBase<FishView> {
public:
    // Null once the fish's root is gone.
    FishFlow* Flow() const { return _fishFlow.Get(); }
    Platform::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }

    template <class V>
    void Fields(V& v) {
        v.Required("FishFlow", _fishFlow).Field("Rigidbody", _rigidbody);
    }

private:
    Platform::Handle<FishFlow> _fishFlow;
    Platform::Handle<Platform::Rigidbody> _rigidbody;
};

} // namespace Brackwell::Dockmere::Fishing
