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
    if (!(length > 0) || !std::isfinite(length)) return;
    const float degrees = _speed * GetEngine().GetTime().DeltaTime();
    if (degrees == 0 || !std::isfinite(degrees)) return;
    Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(glm::radians(degrees), _localAxis / length));
}

void Rotator::ReadFields(FieldReader& reader) { reader.Field("_localAxis", _localAxis).Field("_speed", _speed); }

} // namespace Brackwell::Dockmere::Ui
