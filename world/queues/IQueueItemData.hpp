// What a line of waiting places needs from the data at each place: whether
// anyone holds it.
#pragma once

namespace Brackwell::Dockmere::Gameplay::Queues {

class IQueueItemData {
public:
    virtual ~IQueueItemData() = default;
    virtual bool IsEmpty() const = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Queues
