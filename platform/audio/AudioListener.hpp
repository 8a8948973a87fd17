// Where the game hears from: a position that the camera's positioner moves.
// Sounds are not placed in space yet, so nothing reads it but the game.
#pragma once

#include <glm/vec3.hpp>

namespace Brackwell::Platform {

class AudioListener {
public:
    const glm::vec3& Position() const { return _position; }
    void SetPosition(const glm::vec3& position) { _position = position; }

private:
    glm::vec3 _position{0.0f};
};

} // namespace Brackwell::Platform
