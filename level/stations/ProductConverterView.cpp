/*
 * Turns a converter's yes-or-no state into animator triggers, fired on a change of state and not
 * on each call.
 */
#include "level/stations/ProductConverterView.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, ProductConverterView, "ProductConverterView");

void ProductConverterView::SetGenerateAnimation(bool isGenerating) {
    // The state starts as true, so a first call with true sends no trigger and a first call with
    // false sends "Idle".
    if (isGenerating == _isGenerating) return;
    _isGenerating = isGenerating;
    for (const auto& handle : _animator)
        if (auto* animator = handle.Get()) animator->SetTrigger(isGenerating ? "Work" : "Idle");
}

template <class V>
void ProductConverterView::Fields(V& v) {
    v.Field("Animator", _animator);
}

DOCKMERE_FIELDS(ProductConverterView);

} // namespace Brackwell::Dockmere::Level
