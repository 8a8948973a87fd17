#include "platform/render/WorldLabel.hpp"

#include "platform/core/Transform.hpp"

namespace Brackwell::Platform {

Vector3 WorldLabel::WorldPosition() const { return GetTransform().Position() + _worldOffset; }

} // namespace Brackwell::Platform
