/*
 * Switches a plane's look by walking the whole skin list, so the previous skin goes off without
 * being remembered.
 */
#include "level/departures/AircraftSkinsView.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

DOCKMERE_REGISTER(Component, AircraftSkinsView, "AircraftSkinsView");

void AircraftSkinsView::SetSkinActive(int skinIndex) {
    for (std::size_t i = 0; i < _skins.size(); ++i) {
        // Empty handles are skipped but keep their index: with three skins, index 1 gives off, on,
        // off.
        if (auto* skin = _skins[i].Get()) skin->SetActive(static_cast<int>(i) == skinIndex);
    }
}

template <class V>
void AircraftSkinsView::Fields(V& v) {
    v.Field("Skins", _skins);
}

DOCKMERE_FIELDS(AircraftSkinsView);

} // namespace Brackwell::Dockmere::Level::Departures
