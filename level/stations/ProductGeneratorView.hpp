// The look of a generator: its animators' "IsWorking" bool and the markers
// shown when its output pile, or its input pile, is full.
// Content: "Animators" (list of {"ref": ...}), "MaxAmountReachedGo",
// "MaxAmountReachedIn" ({"ref": ...} to objects, optional).
#pragma once

#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Level {

class ProductGeneratorView : public Platform::ComponentBase<ProductGeneratorView> {
public:
    void SetWorkingAnimationEnabled(bool isGenerating);
    void SetMaxAmountReached(bool reached);
    void SetMaxAmountReachedIn(bool reached);

    template <class V>
    void Fields(V& v);

private:
    std::vector<Platform::Handle<Platform::Animator>> _animators;
    Platform::Handle<Platform::GameObject> _maxAmountReachedGo;
    Platform::Handle<Platform::GameObject> _maxAmountReachedIn;
};

} // namespace Brackwell::Dockmere::Level
