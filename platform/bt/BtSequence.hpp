// Runs its children in order. A child that succeeds ends and the next one
// starts and ticks in the same tick; a running child keeps the sequence
// running and ticks again next frame without a new start; a failing child
// fails the sequence. Content type "Sequence".
#pragma once

#include <cstddef>

#include "platform/bt/BtComposite.hpp"
#include "platform/bt/BtTaskBase.hpp"

namespace Brackwell::Platform {

class BtSequence : public BtTaskBase<BtSequence, BtComposite> {
public:
    void OnStart() override { _current = 0; }
    TaskStatus OnUpdate() override;
    // The index of the child the sequence is on.
    std::size_t Current() const { return _current; }

private:
    std::size_t _current = 0;
};

} // namespace Brackwell::Platform
