/*
 * Compares the area's desired assistant count with the number of handles in _assistants and hires
 * the difference. The first hiring comes through RunGenerator and the delay, without the effect;
 * later requests enter at SpawnDesiredAssistantCount. Both paths meet in SpawnMissing, and
 * SpawnAssistant connects each newcomer to its area and records it.
 */
#include "world/assistants/CarryAssistantGenerator.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/settings/NumberUpgradeConfig.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Component, CarryAssistantGenerator, "CarryAssistantGenerator");

template <class V>
void CarryAssistantGenerator::Fields(V& v) {
    CharacterGeneratorBase::Fields(v);
    v.Required("DepartureArea", _departureArea).Field("SpawnFxSpawner", _spawnFxSpawner);
}

DOCKMERE_FIELDS(CarryAssistantGenerator);

// The delayed call goes through a handle, so it is dropped if the generator is gone by then.
void CarryAssistantGenerator::RunGenerator() { AfterDelay(&CarryAssistantGenerator::SpawnAfterDelay); }

void CarryAssistantGenerator::SpawnAfterDelay() { TrySpawnDesiredAssistantCount(); }

int CarryAssistantGenerator::GetDesiredAssistantCount() const {
    const IAssistantWorkplace* area = _departureArea.Get();
    if (!area) throw Platform::InvalidOperation("The carry assistant generator " + GetGameObject().Name() + " has no area");
    return Configs::NumberUpgradeConfig(area->GetAssistantUpgradeValue(Configs::DepartureAreaUpgradeKind::AssistantCount), 0)
        .ValueAsInteger();
}

bool CarryAssistantGenerator::TrySpawnDesiredAssistantCount() {
    const int desired = GetDesiredAssistantCount();
    const int current = static_cast<int>(_assistants.size());
    // With 1 desired and 3 hired this goes on and answers true, though SpawnMissing hires nobody.
    if (desired == current) return false;
    SpawnMissing();
    return true;
}

void CarryAssistantGenerator::SpawnDesiredAssistantCount() {
    // The effect marks a hire, so it plays only when someone came.
    if (GetDesiredAssistantCount() <= static_cast<int>(_assistants.size())) return;
    if (SpawnMissing() > 0) {
        if (auto* fx = _spawnFxSpawner.Get()) fx->Play();
    }
}

int CarryAssistantGenerator::SpawnMissing() {
    // With 3 desired and 1 hired, missing is 2 and the loop runs twice; with 1 desired and 3 hired
    // it is -2, the loop is skipped and the answer is 0.
    const int missing = GetDesiredAssistantCount() - static_cast<int>(_assistants.size());
    for (int i = 0; i < missing; ++i) SpawnAssistant();
    return missing > 0 ? missing : 0;
}

void CarryAssistantGenerator::SpawnAssistant() {
    Platform::GameObject& assistant = SpawnRandomAssistant();
    auto* blackboard = assistant.GetComponent<CarryAssistantBlackboard>();
    if (!blackboard) {
        throw Platform::InvalidOperation("The assistant " + assistant.Name() + " has no CarryAssistantBlackboard on its root");
    }
    blackboard->Level = Level();
    // The assistant's tasks and its speed provider find the area through this handle; until it is
    // set the speed is 0.
    blackboard->DepartureAreaTarget = _departureArea;
    blackboard->Generator = Platform::Handle<CarryAssistantGenerator>(*this);
    assistant.GetTransform().SetPosition(GetGameObject().GetTransform().Position());
    // Entries are not removed here, so an assistant that is gone still counts as hired and is not
    // replaced.
    _assistants.emplace_back(*blackboard);
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants
