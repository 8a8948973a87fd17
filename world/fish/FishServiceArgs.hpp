// The fish installer's scene data: the generators the fish service runs.
#pragma once

#include <vector>

#include "platform/core/Handle.hpp"
#include "world/fish/FishGenerator.hpp"

namespace Brackwell::Dockmere::Fishing {

struct FishServiceArgs {
    std::vector<Platform::Handle<FishGenerator>> FishGenerators;

    // "FishGenerators": references to generators, run in this order.
    template <class V>
    void Fields(V& v) {
        v.Field("FishGenerators", FishGenerators);
    }
};

} // namespace Brackwell::Dockmere::Fishing
