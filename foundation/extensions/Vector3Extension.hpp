// Small vector helpers the game code calls in its fluent style.
#pragma once

#include <glm/vec3.hpp>

namespace Brackwell::Utils::Extensions {

inline glm::vec3 Add(const glm::vec3& vec, const glm::vec3& addition) { return vec + addition; }

} // namespace Brackwell::Utils::Extensions
