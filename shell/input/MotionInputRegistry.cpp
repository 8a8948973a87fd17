/*
 * Averages the live steering inputs and forces the result to zero while blocks are held.
 */
#include "shell/input/MotionInputRegistry.hpp"

#include <algorithm>

namespace Brackwell::Dockmere::Input {

using Platform::Disposable;
using Platform::Handle;
using Platform::Vector2;

MotionInputRegistry::MotionInputRegistry(std::vector<Handle<IMotionInput>> inputs) {
    for (auto& input : inputs) {
        if (!input.IsSet()) continue;
        // Each input is compared with those already kept, so the first occurrence stays and order
        // is preserved.
        if (std::find(_inputs.begin(), _inputs.end(), input) == _inputs.end()) _inputs.push_back(std::move(input));
    }
}

Vector2 MotionInputRegistry::CalculateInputValue() const {
    if (*_blocksCount > 0) return {0.0f, 0.0f};
    Vector2 sum{0.0f, 0.0f};
    int live = 0;
    for (const auto& input : _inputs) {
        if (IMotionInput* i = input.Get()) {
            sum += i->InputValue();
            ++live;
        }
    }
    // An idle input still counts: (1, 0) and (0, 0) give (0.5, 0).
    return live == 0 ? Vector2{0.0f, 0.0f} : sum / static_cast<float>(live);
}

Disposable MotionInputRegistry::CreateBlock() {
    ++*_blocksCount;
    // The weak pointer lets the release find out that the registry's counter is gone.
    std::weak_ptr<int> count = _blocksCount;
    // Disposable runs its action once, so a second Dispose lowers nothing.
    return Disposable::Create([count] {
        if (auto c = count.lock()) --*c;
    });
}

} // namespace Brackwell::Dockmere::Input
