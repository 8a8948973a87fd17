/*
 * Ties a sender to its queue of standing places through two scene references, kept beside the
 * fields of the level object base.
 */
#include "level/assistants/AssistantSenderPlaces.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, AssistantSenderPlaces, "AssistantSenderPlaces");

template <class V>
void AssistantSenderPlaces::Fields(V& v) {
    LevelObjectBehaviourBase::Fields(v);
    v.Field("Sender", _sender).Field("Queue", _queue);
}

DOCKMERE_FIELDS(AssistantSenderPlaces);

::Brackwell::Utils::Queue::LooseQueue* AssistantSenderPlaces::Queue() const {
    // A queue named in content wins; otherwise the own object is searched again on each call.
    if (auto* queue = _queue.Get()) return queue;
    return GetGameObject().GetComponent<::Brackwell::Utils::Queue::LooseQueue>();
}

} // namespace Brackwell::Dockmere::Level
