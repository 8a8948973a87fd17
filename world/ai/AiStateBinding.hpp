// One entry of a state machine's list: the task slot id and the state object
// that is active while a task with that id runs.
// Content: { "Id": { "id": ... }, "State": { "ref": ... } }.
#pragma once

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "shell/settings/AiActionTaskId.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

struct AiStateBinding {
    AiActionTaskIdRef Id;
    Platform::Handle<Platform::GameObject> State;

    // The state object's name, as the list shows it.
    std::string ToString() const {
        const Platform::GameObject* state = State.Get();
        return state ? state->Name() : std::string("None");
    }

    template <class V>
    void Fields(V& v);
};

} // namespace Brackwell::Dockmere::Gameplay::Ai
