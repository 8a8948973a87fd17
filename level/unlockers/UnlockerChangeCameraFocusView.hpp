// Hands the cut-scene from one camera to another: on opening the first
// virtual camera is switched off and the second on, and the change waits
// until the brain has blended.
// Content: "FirstVirtualCamera", "SecondVirtualCamera" ({"ref": ...}, required).
#pragma once

#include <memory>

#include "level/unlockers/UnlockerStateView.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockerChangeCameraFocusView : public Platform::ComponentBase<UnlockerChangeCameraFocusView, UnlockerStateView> {
public:
    std::shared_ptr<IUnlockerStatePresenter> CreatePresenter(Platform::Container& container) override;

    Platform::VirtualCamera* FirstVirtualCamera() const { return _firstVirtualCamera.Get(); }
    Platform::VirtualCamera* SecondVirtualCamera() const { return _secondVirtualCamera.Get(); }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::VirtualCamera> _firstVirtualCamera;
    Platform::Handle<Platform::VirtualCamera> _secondVirtualCamera;
};

} // namespace Brackwell::Dockmere::Level
