/*
 * Turns a slot index into a grid cell by integer division, then the cell into the local position
 * of its centre. The counts are divisors in both steps, so SetLayout refuses values below 1 before
 * it stores anything.
 */
#include "world/stacking/RowsItemsStackShape.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

void RowsItemsStackShape::SetLayout(SlotCountPerRow counts, const Platform::Vector3& rowBounds,
                                    const Platform::Vector3& localRotationEuler) {
    if (counts.X < 1 || counts.Y < 1) {
        throw Platform::ArgumentOutOfRange("counts", std::to_string(counts.X) + "x" + std::to_string(counts.Y),
                                           "A stack layer needs at least one slot along each axis");
    }
    _slotCountPerRow = counts;
    _rowBounds = rowBounds;
    _localRotationEuler = localRotationEuler;
}

StackCoordinates RowsItemsStackShape::CoordinatesFromIndex(int index) const {
    const int perLayer = _slotCountPerRow.X * _slotCountPerRow.Y;
    // k is the place within the layer. With X 2 and Y 3, index 9 gives layer 1 and k 3, hence
    // column 1, row 1.
    const int k = index % perLayer;
    return StackCoordinates{k % _slotCountPerRow.X, index / perLayer, k / _slotCountPerRow.X};
}

Platform::Vector3 RowsItemsStackShape::CalculateLocalPosition(const StackCoordinates& c) const {
    // A footprint of 2 with two columns puts the centres at -0.5 and 0.5. Height is not centred
    // this way: layers of height 1 sit at 0.5, 1.5 and so on.
    const float x = _rowBounds.x * ((c.Column + 0.5f) / _slotCountPerRow.X - 0.5f);
    const float z = _rowBounds.z * ((c.Row + 0.5f) / _slotCountPerRow.Y - 0.5f);
    const float y = _rowBounds.y * (c.Layer + 0.5f);
    return {x, y, z};
}

template <class V>
void RowsItemsStackShape::Fields(V& v) {
    v.Field("SlotCountPerRow", _slotCountPerRow)
        .Field("RowBounds", _rowBounds)
        .Field("LocalRotationEuler", _localRotationEuler);
}

DOCKMERE_FIELDS(RowsItemsStackShape);

} // namespace Brackwell::Dockmere::ItemsStacking
