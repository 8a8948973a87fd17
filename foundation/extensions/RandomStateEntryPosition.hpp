// Gives a looping animation state a random starting phase: when the state is
// entered, a position in 0..0.75 is picked; while it plays the position
// advances by frame time / state length, wrapping at 1, and is written to a
// float parameter of the animator, so a crowd of identical characters does
// not move in lockstep.
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Utils {

class RandomStateEntryPosition : public Platform::ComponentBase<RandomStateEntryPosition> {
public:
    std::string StateName;
    std::string StateProgressParameter;

    void Update() override;
    void OnDisable() override { _inState = false; }
    template <class V>
    void Fields(V& v);

    float Position() const { return _position; }

private:
    bool _inState = false;
    double _lastStateTime = 0;
    float _position = 0;
};

} // namespace Brackwell::Utils
