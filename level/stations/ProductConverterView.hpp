// The look of a converter: its animators get "Work" when it starts being able
// to convert and "Idle" when it stops; an unchanged state sets nothing.
// Content: "Animator" (list of {"ref": ...}).
#pragma once

#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Level {

class ProductConverterView : public Platform::ComponentBase<ProductConverterView> {
public:
    void SetGenerateAnimation(bool isGenerating);
    bool IsGenerating() const { return _isGenerating; }

    template <class V>
    void Fields(V& v);

private:
    std::vector<Platform::Handle<Platform::Animator>> _animator;
    bool _isGenerating = true;
};

} // namespace Brackwell::Dockmere::Level
