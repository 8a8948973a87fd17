/*
 * Reads the water's scene data, refusing grids without cells and data lacking a template or a
 * root.
 */
#include "world/environment/WavesServiceArgs.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere {

using Platform::FieldRule;

template <class V>
void WaterGridSize::Fields(V& v) {
    // WavesView::SetMesh divides by tile counts taken from the grid size, so an axis of 0 cells
    // would divide by zero.
    v.Field("X", X, FieldRule::AtLeast(1)).Field("Y", Y, FieldRule::AtLeast(1));
}

DOCKMERE_FIELDS(WaterGridSize);

template <class V>
void WavesServiceArgs::Fields(V& v) {
    v.Required("Template", Template)
        .Required("Root", Root)
        .Field("Size", Size)
        .Field("HeightScale", HeightScale)
        .Field("SineCount", SineCount);
}

DOCKMERE_FIELDS(WavesServiceArgs);

} // namespace Brackwell::Dockmere
