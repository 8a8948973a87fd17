/*
 * Spawns a gate's single assistant after the base's delay and puts it in the placeholder's place.
 * RunGenerator only schedules Spawn, which hides the placeholder, hands the desk to the new
 * assistant's blackboard and copies the placeholder's pose.
 */
#include "world/assistants/GateAssistantGenerator.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/assistants/GateAssistantBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Component, GateAssistantGenerator, "GateAssistantGenerator");

template <class V>
void GateAssistantGenerator::Fields(V& v) {
    CharacterGeneratorBase::Fields(v);
    v.Required("Gate", _gate).Required("Assistant", _assistant);
}

DOCKMERE_FIELDS(GateAssistantGenerator);

void GateAssistantGenerator::RunGenerator() { AfterDelay(&GateAssistantGenerator::Spawn); }

void GateAssistantGenerator::Spawn() {
    // Keeps it to one assistant if the generator is run again.
    if (_spawned) return;
    Platform::GameObject& assistant = SpawnRandomAssistant();
    // Recorded before the blackboard check, so if that throws, the guard above still knows of the
    // spawned assistant.
    _spawned = Platform::Handle<Platform::GameObject>(assistant);
    Platform::GameObject* placeholder = _assistant.Get();
    if (placeholder) placeholder->SetActive(false);
    auto* blackboard = assistant.GetComponent<GateAssistantBlackboard>();
    if (!blackboard) {
        throw Platform::InvalidOperation("The gate assistant " + assistant.Name() + " has no GateAssistantBlackboard on its root");
    }
    blackboard->Gate = GateTarget{_gate};
    // The placeholder is only deactivated, not destroyed, so its transform can still be read.
    if (placeholder) {
        Platform::Transform& transform = assistant.GetTransform();
        transform.SetPosition(placeholder->GetTransform().Position());
        transform.SetRotation(placeholder->GetTransform().Rotation());
    }
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants
