// A departure area's cut-scene cameras, one per DepartureAreaVirtualCameraKind;
// each is off until the level-up switches it on, and the camera brain blends
// to it while it is on.
// Content: "AircraftUpgradeVcam", "BoardingViewVcam" ({"ref": ...} to
// VirtualCameras).
#pragma once

#include "level/departures/DepartureAreaVirtualCameraKind.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaVirtualCameras : public Platform::ComponentBase<DepartureAreaVirtualCameras> {
public:
    // Null when the camera is gone or unset; ArgumentOutOfRange for another kind.
    Platform::VirtualCamera* GetCamera(DepartureAreaVirtualCameraKind kind) const;
    // Switches the camera's object on or off; nothing when it is gone.
    void SetCameraActive(DepartureAreaVirtualCameraKind kind, bool isActive) const;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::VirtualCamera> _aircraftUpgradeVcam;
    Platform::Handle<Platform::VirtualCamera> _boardingViewVcam;
};

} // namespace Brackwell::Dockmere::Level::Departures
