// Hires the one gate assistant of a gate: Delay seconds after it runs, it
// spawns the assistant where the placeholder stands (and hides the
// placeholder), and sets the desk as the assistant's target.
// Content: "Gate" ({"ref": ...}, the desk, required), "Assistant"
// ({"ref": ...}, the placeholder, required), and the base's fields.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "world/assistants/AssistantGenerator.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class GateAssistantGenerator : public Platform::ComponentBase<GateAssistantGenerator, AssistantGenerator> {
public:
    GateAssistantGenerator() = default;
    GateAssistantGenerator(const GateAssistantGenerator& other)
        : ComponentBase(other), _gate(other._gate), _assistant(other._assistant) {}

    // The hired assistant, null before.
    Platform::GameObject* Assistant() const { return _spawned.Get(); }

    template <class V>
    void Fields(V& v);

protected:
    void RunGenerator() override;

private:
    void Spawn();

    Platform::Handle<Platform::GameObject> _gate;
    Platform::Handle<Platform::GameObject> _assistant;
    Platform::Handle<Platform::GameObject> _spawned;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
