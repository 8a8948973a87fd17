/*
 * Polls the zones each frame and acts only when the combined answer differs from the remembered
 * state, so an ongoing slide is not restarted every frame. The doors begin as closed, and with no
 * zones they stay so.
 */
#include "world/environment/CharacterTriggerDoors.hpp"

#include <algorithm>

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::Gameplay::Env {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, CharacterTriggerDoors, "CharacterTriggerDoors");

void CharacterTriggerDoors::Update() {
    // A zone whose handle is empty counts as unoccupied.
    const bool open = std::any_of(_triggers.begin(), _triggers.end(), [](const auto& zone) {
        const auto* trigger = zone.Get();
        return trigger && trigger->HasEnteredObjects();
    });
    if (open == _isOpened) return;
    _isOpened = open;
    GameObject* left = _leftDoor.Get();
    GameObject* right = _rightDoor.Get();
    // The running slide is stopped first; otherwise the old and new tweens would both drive the
    // same x.
    if (left) Tweens::Kill(&left->GetTransform());
    if (right) Tweens::Kill(&right->GetTransform());
    // With a width of 2 the left door goes to -1 and the right to +1, leaving each moved by half
    // the width.
    Slide(left, open ? -_openWidth / 2 : 0.0f);
    Slide(right, open ? _openWidth / 2 : 0.0f);
}

void CharacterTriggerDoors::Slide(GameObject* door, float x) {
    if (!door) return;
    Tweens::LocalMoveX(door->GetTransform(), x, SlideSeconds);
}

template <class V>
void CharacterTriggerDoors::Fields(V& v) {
    v.Field("OpenWidth", _openWidth, FieldRule::AtLeast(0))
        .Required("LeftDoor", _leftDoor)
        .Required("RightDoor", _rightDoor)
        .Field("Triggers", _triggers);
}

DOCKMERE_FIELDS(CharacterTriggerDoors);

} // namespace Brackwell::Dockmere::Gameplay::Env
