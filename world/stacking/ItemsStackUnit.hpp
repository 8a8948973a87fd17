// One unit of a stack: its key and the pooled item object that shows it. Two
// units are the same unit when they hold the same item object.
#pragma once

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

template <class T>
struct ItemsStackUnit {
    T Key{};
    Platform::Handle<Platform::GameObject> Item;

    bool operator==(const ItemsStackUnit& other) const { return Item == other.Item; }
};

} // namespace Brackwell::Dockmere::ItemsStacking
