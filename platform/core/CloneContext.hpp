// The original-to-copy map of one Instantiate. The HandleRemapper passes each
// handle of a copy's field list through Remap: handles into the cloned
// subtree come back pointing at the copy, any other handle comes back unchanged.
#pragma once

#include <unordered_map>

#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class CloneContext {
public:
    void Add(const Tracked& original, Tracked& copy) { _copies[&original] = &copy; }

    // The copy of original, or null when it is outside the cloned subtree.
    Tracked* CopyOf(const Tracked* original) const {
        auto it = _copies.find(original);
        return it == _copies.end() ? nullptr : it->second;
    }

    template <class T>
    Handle<T> Remap(const Handle<T>& handle) const {
        if (!handle.IsAlive()) return handle;
        Tracked* copy = CopyOf(handle.Identity());
        if (!copy) return handle;
        return Handle<T>(dynamic_cast<T*>(copy));
    }

    template <class T>
    void RemapInPlace(Handle<T>& handle) const {
        handle = Remap(handle);
    }

private:
    std::unordered_map<const Tracked*, Tracked*> _copies;
};

} // namespace Brackwell::Platform
