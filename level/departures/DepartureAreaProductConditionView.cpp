/*
 * Adds a product's icon to the condition label of the base view.
 */
#include "level/departures/DepartureAreaProductConditionView.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureAreaProductConditionView, "DepartureAreaProductConditionView");

void DepartureAreaProductConditionView::SetIconSprite(const std::string& sprite) {
    // Kept even when no image is bound, so IconSprite still returns the last name given and only
    // the drawing is left out.
    _iconSprite = sprite;
    if (Image* image = _iconImage.Get()) image->SetSprite(sprite);
}

template <class V>
void DepartureAreaProductConditionView::Fields(V& v) {
    DepartureAreaConditionView::Fields(v);
    v.Field("IconImage", _iconImage);
}

DOCKMERE_FIELDS(DepartureAreaProductConditionView);

} // namespace Brackwell::Dockmere::Level::Departures
