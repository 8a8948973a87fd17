// One place of a Queue<T>: its index in the line (0 is the head) and its
// data. The data is shared, so whoever holds it sees the place move up.
#pragma once

#include <memory>

namespace Brackwell::Dockmere::Gameplay::Queues {

template <class T>
struct QueueItem {
    int Index = 0;
    std::shared_ptr<T> Data;

    bool IsEmpty() const { return !Data || Data->IsEmpty(); }
};

} // namespace Brackwell::Dockmere::Gameplay::Queues
