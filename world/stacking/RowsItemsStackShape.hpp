// The grid both stack shapes share: a layer holds X slots along local x by Y
// along local z, filled column by column, then row by row, then the next
// layer up. Slot centres sit half a cell in from the footprint's edges,
// centred on the units parent, and layers stack up from half a layer high.
//
// Content: "SlotCountPerRow": {"X": 2, "Y": 1} (each at least 1),
// "RowBounds": [x footprint, layer height, z footprint],
// "LocalRotationEuler": [x, y, z] degrees.
#pragma once

#include "platform/core/Math.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/stacking/ItemsStackShape.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

struct SlotCountPerRow {
    int X = 1;
    int Y = 1;
    template <class V>
    void Fields(V& v) {
        v.Field("X", X, Platform::FieldRule::AtLeast(1)).Field("Y", Y, Platform::FieldRule::AtLeast(1));
    }
};

struct StackCoordinates {
    int Column = 0;
    int Layer = 0;
    int Row = 0;
    bool operator==(const StackCoordinates&) const = default;
};

class RowsItemsStackShape : public ItemsStackShape {
public:
    void SetLayout(SlotCountPerRow counts, const Platform::Vector3& rowBounds, const Platform::Vector3& localRotationEuler);

    StackCoordinates CoordinatesFromIndex(int index) const;
    Platform::Vector3 CalculateLocalPosition(const StackCoordinates& coordinates) const;

    Platform::Vector3 CalculateTargetSlotLocalPosition(int slotIndex) override {
        return CalculateLocalPosition(CoordinatesFromIndex(slotIndex));
    }
    int GetDebugSlotsAmount() const override { return _slotCountPerRow.X * _slotCountPerRow.Y; }

    template <class V>
    void Fields(V& v);

protected:
    RowsItemsStackShape() = default;
    RowsItemsStackShape(const RowsItemsStackShape& other) = default;

    SlotCountPerRow _slotCountPerRow;
    Platform::Vector3 _rowBounds{1.0f};
    Platform::Vector3 _localRotationEuler{0.0f};
};

} // namespace Brackwell::Dockmere::ItemsStacking
