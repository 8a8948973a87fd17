// Tries its children in order until one succeeds: a failing child ends and
// the next one starts and ticks in the same tick; a running child keeps the
// selector running; the first success succeeds it, and it fails when every
// child has failed. Content type "Selector".
#pragma once

#include <cstddef>

#include "platform/bt/BtComposite.hpp"
#include "platform/bt/BtTaskBase.hpp"

namespace Brackwell::Platform {

class BtSelector : public BtTaskBase<BtSelector, BtComposite> {
public:
    void OnStart() override { _current = 0; }
    TaskStatus OnUpdate() override;
    std::size_t Current() const { return _current; }

private:
    std::size_t _current = 0;
};

} // namespace Brackwell::Platform
