// Flies the camera to the opened spot: the view's virtual camera is off from the start; on opening it is switched on and the change waits until the brain has blended to it.
// Content: "VirtualCamera" ({"ref": ...}, required).
#pragma once

#include <memory>

#include "level/unlockers/UnlockerStateView.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockerCameraFocusView : public Platform::ComponentBase<UnlockerCameraFocusView, UnlockerStateView> {
public:
    std::shared_ptr<IUnlockerStatePresenter> CreatePresenter(Platform::Container& container) override;

    Platform::VirtualCamera* VirtualCamera() const { return _virtualCamera.Get(); }
    void SetVirtualCamera(Platform::Handle<Platform::VirtualCamera> camera) { _virtualCamera = std::move(camera); }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::VirtualCamera> _virtualCamera;
};

} // namespace Brackwell::Dockmere::Level
