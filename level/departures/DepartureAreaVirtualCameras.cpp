/*
 * Maps each cut-scene view to its camera handle and switches cameras by their game objects, with
 * GetCamera as the one place that chooses between them.
 */
#include "level/departures/DepartureAreaVirtualCameras.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

DOCKMERE_REGISTER(Component, DepartureAreaVirtualCameras, "DepartureAreaVirtualCameras");

Platform::VirtualCamera* DepartureAreaVirtualCameras::GetCamera(DepartureAreaVirtualCameraKind kind) const {
    switch (kind) {
        case DepartureAreaVirtualCameraKind::AircraftUpgrade: return _aircraftUpgradeVcam.Get();
        case DepartureAreaVirtualCameraKind::BoardingView: return _boardingViewVcam.Get();
    }
    // Reached only by a value outside the enum, such as a cast 2, whose number goes into the
    // message. The switch has no default, so a compiler that checks enum switches can point out a
    // new kind without a case.
    throw Platform::ArgumentOutOfRange("cameraKind", std::to_string(static_cast<int>(kind)), "Not supported");
}

void DepartureAreaVirtualCameras::SetCameraActive(DepartureAreaVirtualCameraKind kind, bool isActive) const {
    // An unsupported kind still throws from GetCamera; only a missing camera is passed over.
    if (auto* camera = GetCamera(kind)) camera->GetGameObject().SetActive(isActive);
}

template <class V>
void DepartureAreaVirtualCameras::Fields(V& v) {
    v.Required("AircraftUpgradeVcam", _aircraftUpgradeVcam).Required("BoardingViewVcam", _boardingViewVcam);
}

DOCKMERE_FIELDS(DepartureAreaVirtualCameras);

} // namespace Brackwell::Dockmere::Level::Departures
