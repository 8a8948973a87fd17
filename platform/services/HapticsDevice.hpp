// The haptics stand-in: this build drives no vibration motor, so a light
// impact is counted and logged. Tests read the count; a device build
// overrides LightImpact.
#pragma once

namespace Brackwell::Platform {

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void LightImpact();
    int LightImpactCount() const { return _lightImpactCount; }

private:
    int _lightImpactCount = 0;
};

} // namespace Brackwell::Platform
