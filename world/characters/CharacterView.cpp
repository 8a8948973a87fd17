/*
 * Gives other code one place to drive a character's looks. Apart from the required animations,
 * each part is optional: its handle is looked up at the moment of use, and an unset or destroyed
 * one makes the call do nothing or fall back. Equipment is remembered from AddEquipment until
 * RemoveEquipment hands it back.
 */
#include "world/characters/CharacterView.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/RenderColor.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/effects/OneShotFxSpawnerExtension.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

using ::Brackwell::Brinewisp::Vfx::OneShotFxSpawner;

DOCKMERE_REGISTER(Component, CharacterView, "CharacterView");

template <class V>
void CharacterView::Fields(V& v) {
    v.Required("Animations", _animations)
        .Field("BodyMaterialRenderer", _bodyMaterialRenderer)
        .Field("EquipmentSlot", _equipmentSlot)
        .Field("LevelUpFxSpawner", _levelUpFxSpawner)
        .Field("SpeedUpFxSpawner", _speedUpFxSpawner);
}

DOCKMERE_FIELDS(CharacterView);

CharacterAnimationsBase& CharacterView::Animations() const {
    auto* animations = _animations.Get();
    if (!animations) throw Platform::InvalidOperation("CharacterView has no animations");
    return *animations;
}

void CharacterView::SetBodyMaterial(const Platform::Color& material) {
    if (auto* renderer = _bodyMaterialRenderer.Get()) renderer->SetColour(Platform::ToVec4(material));
}

Platform::Task<> CharacterView::PlayLevelUpFxAsync(Platform::CancellationToken ct) { return Play(_levelUpFxSpawner, std::move(ct)); }

Platform::Task<> CharacterView::PlaySpeedUpFxAsync(Platform::CancellationToken ct) { return Play(_speedUpFxSpawner, std::move(ct)); }

// The handle and token are taken by value, so the coroutine keeps its own copies while it is
// suspended. With no spawner it ends without waiting.
Platform::Task<> CharacterView::Play(Platform::Handle<OneShotFxSpawner> spawner, Platform::CancellationToken ct) {
    if (auto* s = spawner.Get()) co_await ::Brackwell::Brinewisp::Vfx::OneShotFxSpawnerExtension::PlayAsync(*s, ct);
}

void CharacterView::AddEquipment(Platform::GameObject& equipment) {
    _equipment = Platform::Handle<Platform::GameObject>(equipment);
    Platform::GameObject* slot = _equipmentSlot.Get();
    // Without a slot the equipment hangs from the view's own object. The local pose is reset after
    // this call because it is relative to the new parent.
    equipment.SetParent(slot ? slot : &GetGameObject(), true);
    Platform::Transform& t = equipment.GetTransform();
    t.SetLocalPosition(Platform::Vector3(0.0f));
    t.SetLocalRotation(Platform::Math::Identity);
    t.SetLocalScale(Platform::Vector3(1.0f));
}

Platform::GameObject* CharacterView::RemoveEquipment() {
    Platform::GameObject* equipment = _equipment.Get();
    // Forgotten before it is detached, so a second call returns null. Equipment destroyed while
    // worn gives null too.
    _equipment = nullptr;
    if (equipment) equipment->SetParent(nullptr, true);
    return equipment;
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
