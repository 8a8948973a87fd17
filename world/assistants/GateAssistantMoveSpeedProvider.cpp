/*
 * Registers the gate assistant's speed component and reads its one value from content, which
 * GetMoveSpeed returns unchanged.
 */
#include "world/assistants/GateAssistantMoveSpeedProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Component, GateAssistantMoveSpeedProvider, "GateAssistantMoveSpeedProvider");

template <class V>
void GateAssistantMoveSpeedProvider::Fields(V& v) {
    // Zero is accepted; the header's 3.0 is the starting value.
    v.Field("Speed", _speed, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(GateAssistantMoveSpeedProvider);

} // namespace Brackwell::Dockmere::Gameplay::Assistants
