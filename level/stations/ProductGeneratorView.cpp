/*
 * Passes a generator's state on to its animators and its two full markers, and keeps no record of
 * that state itself.
 */
#include "level/stations/ProductGeneratorView.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, ProductGeneratorView, "ProductGeneratorView");

void ProductGeneratorView::SetWorkingAnimationEnabled(bool isGenerating) {
    for (const auto& handle : _animators)
        if (auto* animator = handle.Get()) animator->SetBool("IsWorking", isGenerating);
}

void ProductGeneratorView::SetMaxAmountReached(bool reached) {
    if (auto* marker = _maxAmountReachedGo.Get()) marker->SetActive(reached);
}

// ProductGeneratorSushi drives this marker. ProductGenerator itself never calls it, so a plain
// generator's view can leave the marker unset.
void ProductGeneratorView::SetMaxAmountReachedIn(bool reached) {
    if (auto* marker = _maxAmountReachedIn.Get()) marker->SetActive(reached);
}

template <class V>
void ProductGeneratorView::Fields(V& v) {
    v.Field("Animators", _animators).Field("MaxAmountReachedGo", _maxAmountReachedGo).Field("MaxAmountReachedIn", _maxAmountReachedIn);
}

DOCKMERE_FIELDS(ProductGeneratorView);

} // namespace Brackwell::Dockmere::Level
