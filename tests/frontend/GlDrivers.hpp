// Mesa's drivers keep some allocations in their own globals until exit, but
// are unloaded before the leak check runs, so those blocks look leaked (from
// an unnamed module that no suppression can match). Keeping the drivers
// mapped keeps the blocks reachable and the leak check meaningful for ours.
#pragma once

#include <dlfcn.h>

namespace Brackwell::Frontend::Testing {

inline void PinGlDrivers() {
    static const bool pinned = [] {
        for (const char* lib : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"}) {
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
        }
        return true;
    }();
    (void)pinned;
}

} // namespace Brackwell::Frontend::Testing
