// A state object's part that wants to know which task switched it on: the
// state machine calls Initialize just before it activates the object.
#pragma once

namespace Brackwell::Dockmere::Gameplay::Ai {

class AiActionTaskBase;

class IAiState {
public:
    virtual ~IAiState() = default;
    virtual void Initialize(AiActionTaskBase& task) = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Ai
