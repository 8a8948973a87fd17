// Shows the frame rate (1 / unscaled frame time, as an integer) in its
// object's text, refreshed every HudRefreshRate seconds of real time.
#pragma once

#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Utils {

class FpsCounter : public Platform::ComponentBase<FpsCounter> {
public:
    float HudRefreshRate = 0.5f;

    void Update() override;
    template <class V>
    void Fields(V& v);

private:
    float _sinceRefresh = 0;
};

} // namespace Brackwell::Utils
