// The root of one fish in the water: raises OnFishCatch once when a boat
// takes it, so its generator frees the fish's place before the fish goes.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/rx/Event.hpp"

namespace Brackwell::Dockmere::Fishing {

class FishFlow : public Platform::ComponentBase<FishFlow> {
public:
    FishFlow() = default;
    // A copy has no handlers: a spawned fish is bound to its own generator.
    FishFlow(const FishFlow& other) : ComponentBase(other) {}

    Platform::Event<>& OnFishCatch() { return _onFishCatch; }
    // Raises OnFishCatch the first time only, so a fish touching two catch
    // zones in one step frees one place.
    void Catch();
    bool IsCaught() const { return _caught; }

    template <class V>
    void Fields(V&) {}

private:
    Platform::Event<> _onFishCatch;
    bool _caught = false;
};

} // namespace Brackwell::Dockmere::Fishing
