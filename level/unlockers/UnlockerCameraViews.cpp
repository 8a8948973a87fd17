// The three camera views of an unlock cut-scene.
#include "foundation/camera/CameraBrainExtension.hpp"
#include "level/unlockers/SceneCameraBrain.hpp"
#include "level/unlockers/UnlockerCameraFocusView.hpp"
#include "level/unlockers/UnlockerCameraUnfocusView.hpp"
#include "level/unlockers/UnlockerChangeCameraFocusView.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;
namespace BrainExtension = ::Brackwell::Cameras::CameraBrainExtension;

DOCKMERE_REGISTER(Component, UnlockerCameraFocusView, "UnlockerCameraFocusView");
DOCKMERE_REGISTER(Component, UnlockerCameraUnfocusView, "UnlockerCameraUnfocusView");
DOCKMERE_REGISTER(Component, UnlockerChangeCameraFocusView, "UnlockerChangeCameraFocusView");

template <class V>
void UnlockerCameraFocusView::Fields(V& v) {
    v.Required("VirtualCamera", _virtualCamera);
}
template <class V>
void UnlockerCameraUnfocusView::Fields(V& v) {
    v.Required("VirtualCamera", _virtualCamera);
}
template <class V>
void UnlockerChangeCameraFocusView::Fields(V& v) {
    v.Required("FirstVirtualCamera", _firstVirtualCamera).Required("SecondVirtualCamera", _secondVirtualCamera);
}

DOCKMERE_FIELDS(UnlockerCameraFocusView);
DOCKMERE_FIELDS(UnlockerCameraUnfocusView);
DOCKMERE_FIELDS(UnlockerChangeCameraFocusView);

namespace {

// Null is expected: the focus view has no camera to switch off and the unfocus view none to switch
// on, which lets one presenter serve all three.
void SetCameraActive(VirtualCamera* camera, bool active) {
    if (camera) camera->GetGameObject().SetActive(active);
}

// Waits for the brain of the view's scene; a scene without one has nothing to blend.
Task<> WaitForBlendAsync(Handle<CameraBrain> brain, CancellationToken ct) {
    // The handle is read when the wait starts, so a brain destroyed since the presenter was made
    // also means no wait.
    if (CameraBrain* b = brain.Get()) co_await BrainExtension::WaitForBlendCompletionAsync(*b, ct, true);
}

// One presenter for the three kinds: what each does on opening.
class CameraPresenter final : public IUnlockerStatePresenter {
public:
    // Focus passes only a camera to switch on, unfocus only one to switch off, and the change view
    // passes both.
    CameraPresenter(Handle<VirtualCamera> off, Handle<VirtualCamera> on, bool offAtInit, Handle<CameraBrain> brain)
        : _off(std::move(off)), _on(std::move(on)), _offAtInit(offAtInit), _brain(std::move(brain)) {}

    void Init(UnlockerState) override {
        // Only the focus view asks for this, so that its camera does not hold the picture before
        // the opening. The other two leave their cameras as the scene has them.
        if (_offAtInit) SetCameraActive(_on.Get(), false);
    }
    Task<> ChangeStateAsync(UnlockerState state, CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        // Locking and NotVisible complete at once and touch no camera.
        if (state != UnlockerState::NotLocking) co_return;
        SetCameraActive(_off.Get(), false);
        SetCameraActive(_on.Get(), true);
        // The wait comes after both switches because they are what starts the blend. The
        // unlocker's next presenter is held back until it ends.
        co_await WaitForBlendAsync(_brain, ct);
    }

private:
    Handle<VirtualCamera> _off;
    Handle<VirtualCamera> _on;
    bool _offAtInit;
    Handle<CameraBrain> _brain;
};

} // namespace

// The brain is searched for here, when the unlocker sets its initial state, and not at the
// opening; one that joins the scene later is not picked up.
std::shared_ptr<IUnlockerStatePresenter> UnlockerCameraFocusView::CreatePresenter(Container&) {
    return std::make_shared<CameraPresenter>(nullptr, _virtualCamera, true, FindSceneCameraBrain(*this));
}

// With its camera off, the brain is left to blend to whichever other camera is active, and the
// change waits for that.
std::shared_ptr<IUnlockerStatePresenter> UnlockerCameraUnfocusView::CreatePresenter(Container&) {
    return std::make_shared<CameraPresenter>(_virtualCamera, nullptr, false, FindSceneCameraBrain(*this));
}

// Init changes nothing for this kind, so the first camera is expected to have been switched on
// elsewhere, for example by a focus view earlier in the list.
std::shared_ptr<IUnlockerStatePresenter> UnlockerChangeCameraFocusView::CreatePresenter(Container&) {
    return std::make_shared<CameraPresenter>(_firstVirtualCamera, _secondVirtualCamera, false,
                                             FindSceneCameraBrain(*this));
}

} // namespace Brackwell::Dockmere::Level
