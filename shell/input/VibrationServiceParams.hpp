// The tuning of the haptic tick: the shortest real-time gap between two ticks.
#pragma once

namespace Brackwell::Dockmere::Input {

struct VibrationServiceParams {
    float Cooldown = 0.1f;
};

} // namespace Brackwell::Dockmere::Input
