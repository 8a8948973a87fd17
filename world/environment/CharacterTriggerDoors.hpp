// Sliding doors: open while any character stands in any of their zones and
// close once the last has left them all. Opening slides the left door's local
// x to −OpenWidth/2 and the right door's to +OpenWidth/2 over SlideSeconds;
// closing slides both back to 0. A switch during a slide starts the new one
// from where the doors are.
#pragma once

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

class CharacterTriggerDoors : public Platform::ComponentBase<CharacterTriggerDoors> {
public:
    static constexpr float SlideSeconds = 0.3f;

    bool IsOpened() const { return _isOpened; }

    // At most one switch per frame, from the zones as they are now.
    void Update() override;

    // "OpenWidth", "LeftDoor", "RightDoor", "Triggers".
    template <class V>
    void Fields(V& v);

private:
    void Slide(Platform::GameObject* door, float x);

    float _openWidth = 2.0f;
    Platform::Handle<Platform::GameObject> _leftDoor;
    Platform::Handle<Platform::GameObject> _rightDoor;
    std::vector<Platform::Handle<Triggers::CharacterTrigger>> _triggers;
    bool _isOpened = false;
};

} // namespace Brackwell::Dockmere::Gameplay::Env
