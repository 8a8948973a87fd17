// The engine's list of enabled canvases, a frame system (the Ui slot) with no
// phase of its own: a canvas adds itself when it becomes active and enabled
// and leaves when it stops, so the event system's hit test and the UI
// painter find the canvases without walking every object of every scene.
//
// Both need them in hierarchy order (the loaded scenes in load order, then
// the kept bucket; within each, parent before children and siblings in
// order), since a later canvas of equal rank draws, and takes pointers,
// above an earlier one. That order is worked out again only when a canvas
// comes or goes or an object moves in the hierarchy.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/FrameSystem.hpp"

namespace Brackwell::Platform {

class Canvas;
class Engine;

class UiRegistry : public FrameSystem {
public:
    static constexpr FrameSystemSlot Slot = FrameSystemSlot::Ui;

    explicit UiRegistry(Engine& engine) : _engine(&engine) {}

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

    // Every enabled canvas of the loaded scenes and the kept bucket, in
    // hierarchy order.
    const std::vector<Canvas*>& Canvases();
    // Changes whenever a canvas comes or goes.
    std::uint64_t MembershipVersion() const { return _membershipVersion; }

    // The registry of the engine, or null when the engine was made without one.
    static UiRegistry* Of(Engine& engine);
    // The same list for any engine: an engine without a registry has its
    // scenes walked.
    static std::vector<Canvas*> LiveCanvases(Engine& engine);

private:
    void Order();

    Engine* _engine;
    std::vector<Canvas*> _members;
    std::vector<Canvas*> _ordered;
    bool _dirty = true;
    std::uint64_t _orderedAt = 0;
    std::uint64_t _membershipVersion = 0;
};

} // namespace Brackwell::Platform
