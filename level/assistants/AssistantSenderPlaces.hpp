// Standing places for carry assistants at a sender that does not hold its
// own among its children: a level object naming the sender and the loose
// queue of places inside the sender's zone. Registered like every level
// object, so places held back by an unlocker count only once it opens.
// Content: "Sender" ({"ref": ...} to a ProductSender; set by the scene), "Queue"
// ({"ref": ...}; the LooseQueue on its own object when unset).
#pragma once

#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/stations/ProductSender.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/queues/LooseQueue.hpp"

namespace Brackwell::Dockmere::Level {

class AssistantSenderPlaces : public Platform::ComponentBase<AssistantSenderPlaces, LevelObjectBehaviourBase> {
public:
    ProductSender* Sender() const { return _sender.Get(); }
    ::Brackwell::Utils::Queue::LooseQueue* Queue() const;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<ProductSender> _sender;
    Platform::Handle<::Brackwell::Utils::Queue::LooseQueue> _queue;
};

} // namespace Brackwell::Dockmere::Level
