/*
 * Turns the object each frame by its speed times the frame's game time. An axis or angle that is
 * zero or not finite skips the frame and leaves the rotation as it was.
 */
#include "shell/ui/Rotator.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, Rotator, "Rotator");

void Rotator::Update() {
    const float length = glm::length(_localAxis);
    // Written as a negated comparison so that a NaN length is caught too; the division below needs
    // a positive length.
    if (!(length > 0) || !std::isfinite(length)) return;
    const float degrees = _speed * GetEngine().GetTime().DeltaTime();
    if (degrees == 0 || !std::isfinite(degrees)) return;
    Transform& transform = GetGameObject().GetTransform();
    // Multiplying on the right turns about the object's own axis. At speed 90, a frame of 0.02
    // seconds adds 1.8 degrees.
    transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(glm::radians(degrees), _localAxis / length));
}

template <class V>
void Rotator::Fields(V& v) { v.Field("LocalAxis", _localAxis).Field("Speed", _speed); }

DOCKMERE_FIELDS(Rotator);

} // namespace Brackwell::Dockmere::Ui
