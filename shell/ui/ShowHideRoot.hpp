// Shows or hides an object by scaling: the scale root grows from 0 to 1 (or
// shrinks to 0) in AnimationDuration, or jumps there at once. A shown object
// is active at scale 1; a hidden one is inactive at scale 0, deactivated only
// once its shrink has finished so the player sees it go.
#pragma once

#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Platform {
class GameObject;
class Transform;
class Tween;
}

namespace Brackwell::Dockmere::Ui {

class ShowHideRoot : public Platform::ComponentBase<ShowHideRoot> {
public:
    static constexpr float AnimationDuration = 0.3f;

    // showHideRoot is activated and deactivated; scaleRoot's transform is scaled.
    void SetRoots(Platform::Handle<Platform::GameObject> showHideRoot, Platform::Handle<Platform::GameObject> scaleRoot);
    Platform::GameObject* Root() const { return _showHideRoot.Get(); }
    Platform::GameObject* ScaleRoot() const { return _scaleRoot.Get(); }

    // Replaces any tween running on the scale root.
    void SetShowing(bool isShowing, bool animated);
    // The animated change, awaited. Fails at once with InvalidOperation, and
    // changes nothing, while a tween runs on the scale root; cancelling the
    // token kills the tween where it is.
    Platform::Task<> SetShowingAsync(bool isShowing, Platform::CancellationToken ct = {});

    static float CalcTargetScale(bool isShowing) { return isShowing ? 1.0f : 0.0f; }

    template <class V>
    void Fields(V& v);

private:
    // The running tween, or null when the change was applied at once.
    std::shared_ptr<Platform::Tween> Apply(bool isShowing, bool animated);

    Platform::Handle<Platform::GameObject> _showHideRoot;
    Platform::Handle<Platform::GameObject> _scaleRoot;
};

} // namespace Brackwell::Dockmere::Ui
