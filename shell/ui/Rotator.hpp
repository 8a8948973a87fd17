// Spins its object at a constant speed about an axis of its own local space,
// on game time, so it stands still while the game is paused.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Dockmere::Ui {

class Rotator : public Platform::ComponentBase<Rotator> {
public:
    const Platform::Vector3& LocalAxis() const { return _localAxis; }
    // A zero axis leaves the object unturned.
    // Degrees per second; negative turns the other way.
    float Speed() const { return _speed; }

    void Update() override;
    template <class V>
    void Fields(V& v);

private:
    Platform::Vector3 _localAxis{0.0f, 0.0f, 1.0f};
    float _speed = 0;
};

} // namespace Brackwell::Dockmere::Ui
