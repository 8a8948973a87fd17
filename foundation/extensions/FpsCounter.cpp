/*
 * Shows the frame rate on the object's text component, taken from the latest frame alone and not
 * averaged over the refresh interval.
 */
#include "foundation/extensions/FpsCounter.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/ui/Text.hpp"

namespace Brackwell::Utils {

DOCKMERE_REGISTER(Component, FpsCounter, "FpsCounter");

template <class V>
void FpsCounter::Fields(V& v) {
    // The value is the time between refreshes, not a frequency; 0 refreshes on every frame.
    v.Field("HudRefreshRate", HudRefreshRate, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(FpsCounter);

void FpsCounter::Update() {
    const float dt = GetEngine().GetTime().UnscaledDeltaTime();
    _sinceRefresh += dt;
    if (_sinceRefresh < HudRefreshRate) return;
    _sinceRefresh = 0;
    // A frame of zero length (the first one, or a paused clock) has no rate to show.
    if (!(dt > 0)) return;
    auto* text = GetGameObject().GetComponent<Platform::Text>();
    if (text == nullptr) return;
    // A frame of 0.03 s shows 33. The cap keeps a tiny frame time from overflowing the cast to
    // int.
    const double fps = std::floor(1.0 / dt);
    const int shown = fps >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(fps);
    text->SetText(std::to_string(shown));
}

} // namespace Brackwell::Utils
