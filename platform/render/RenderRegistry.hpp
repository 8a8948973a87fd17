// The engine's list of what a window draws, a frame system (the Render slot)
// with no phase of its own: shape renderers, world labels, world icons,
// billboards and blob shadows add themselves when they become active and
// enabled and leave when they stop, so a frame collects its drawables without
// walking every object and testing every component's type.
//
// The lists hold the components themselves; a component always leaves before
// it goes (its disable comes before its destruction), and each remembers its
// place so leaving costs no search. Order within a list is not kept.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/FrameSystem.hpp"

namespace Brackwell::Platform {

class Billboard;
class BlobShadow;
class Engine;
class ShapeRenderer;
class WorldIcon;
class WorldLabel;

// A component's place in its list; copies (clones) start outside any list.
class RenderListSlot {
public:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    RenderListSlot() = default;
    RenderListSlot(const RenderListSlot&) {}
    RenderListSlot& operator=(const RenderListSlot&) { return *this; }

    std::size_t Index = None;
};

template <class T>
class RenderList {
public:
    void Add(T& item) {
        RenderListSlot& slot = item.RenderSlot();
        if (slot.Index != RenderListSlot::None) return;
        slot.Index = _items.size();
        _items.push_back(&item);
    }
    void Remove(T& item) {
        RenderListSlot& slot = item.RenderSlot();
        if (slot.Index == RenderListSlot::None || slot.Index >= _items.size() || _items[slot.Index] != &item) return;
        T* last = _items.back();
        _items[slot.Index] = last;
        last->RenderSlot().Index = slot.Index;
        _items.pop_back();
        slot.Index = RenderListSlot::None;
    }
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
};

class RenderRegistry : public FrameSystem {
public:
    static constexpr FrameSystemSlot Slot = FrameSystemSlot::Render;

    explicit RenderRegistry(Engine&) {}

    RenderList<ShapeRenderer>& Shapes() { return _shapes; }
    const RenderList<ShapeRenderer>& Shapes() const { return _shapes; }
    RenderList<WorldLabel>& Labels() { return _labels; }
    const RenderList<WorldLabel>& Labels() const { return _labels; }
    RenderList<Billboard>& Billboards() { return _billboards; }
    const RenderList<Billboard>& Billboards() const { return _billboards; }
    RenderList<BlobShadow>& Shadows() { return _shadows; }
    const RenderList<BlobShadow>& Shadows() const { return _shadows; }
    RenderList<WorldIcon>& Icons() { return _icons; }
    const RenderList<WorldIcon>& Icons() const { return _icons; }

    // The registry of a component's engine, or null when the engine was made
    // without one.
    static RenderRegistry* Of(Engine& engine);

private:
    RenderList<ShapeRenderer> _shapes;
    RenderList<WorldLabel> _labels;
    RenderList<Billboard> _billboards;
    RenderList<BlobShadow> _shadows;
    RenderList<WorldIcon> _icons;
};

} // namespace Brackwell::Platform
