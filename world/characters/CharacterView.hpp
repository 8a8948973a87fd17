// A character's look: its animations, its body's colour (its "material"),
// the equipment it wears in its slot, and its level-up and speed-up effects.
// Content: "Animations", "BodyMaterialRenderer" (the body's ShapeRenderer),
// "EquipmentSlot", "LevelUpFxSpawner", "SpeedUpFxSpawner" ({"ref": ...}; the
// animations are required).
#pragma once

#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"
#include "world/characters/CharacterAnimationsBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterView : public Platform::ComponentBase<CharacterView> {
public:
    // Throws InvalidOperation when the animations are gone.
    CharacterAnimationsBase& Animations() const;

    // The body is drawn in that colour; nothing without a body renderer.
    void SetBodyMaterial(const Platform::Color& material);

    // Both complete at once without a spawner.
    Platform::Task<> PlayLevelUpFxAsync(Platform::CancellationToken ct);
    Platform::Task<> PlaySpeedUpFxAsync(Platform::CancellationToken ct);

    // Wears the equipment in the slot (zero local pose, unit scale).
    void AddEquipment(Platform::GameObject& equipment);
    // Detaches and returns what is worn; null when nothing is.
    Platform::GameObject* RemoveEquipment();

    template <class V>
    void Fields(V& v);

private:
    static Platform::Task<> Play(Platform::Handle<::Brackwell::Brinewisp::Vfx::OneShotFxSpawner> spawner, Platform::CancellationToken ct);

    Platform::Handle<CharacterAnimationsBase> _animations;
    Platform::Handle<Platform::ShapeRenderer> _bodyMaterialRenderer;
    Platform::Handle<Platform::GameObject> _equipmentSlot;
    Platform::Handle<::Brackwell::Brinewisp::Vfx::OneShotFxSpawner> _levelUpFxSpawner;
    Platform::Handle<::Brackwell::Brinewisp::Vfx::OneShotFxSpawner> _speedUpFxSpawner;
    Platform::Handle<Platform::GameObject> _equipment;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
