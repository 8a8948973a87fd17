// What a push asks for: the key of the item, and whether the stack's push
// animation plays.
#pragma once

namespace Brackwell::Dockmere::ItemsStacking {

template <class T>
struct ItemStackPushUnit {
    T Key{};
    bool WithAnimation = false;
};

} // namespace Brackwell::Dockmere::ItemsStacking
