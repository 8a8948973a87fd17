/*
 * Shows and hides an object by scaling one root and activating another. Both entry points go
 * through Apply, which makes the change at once or returns the tween that makes it. SetShowing
 * drops that tween and lets it run, while SetShowingAsync awaits it.
 */
#include "shell/ui/ShowHideRoot.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, ShowHideRoot, "ShowHideRoot");

void ShowHideRoot::SetRoots(Handle<GameObject> showHideRoot, Handle<GameObject> scaleRoot) {
    _showHideRoot = std::move(showHideRoot);
    _scaleRoot = std::move(scaleRoot);
}

void ShowHideRoot::SetShowing(bool isShowing, bool animated) { Apply(isShowing, animated); }

std::shared_ptr<Tween> ShowHideRoot::Apply(bool isShowing, bool animated) {
    GameObject* scaleRoot = _scaleRoot.Get();
    // Killed even for an instant change, since an older tween would go on overwriting the scale
    // set below.
    if (scaleRoot) Tweens::Kill(&scaleRoot->GetTransform());
    const float target = CalcTargetScale(isShowing);
    if (!animated || !scaleRoot) {
        if (scaleRoot) scaleRoot->GetTransform().SetLocalScale(Vector3(target));
        if (GameObject* root = _showHideRoot.Get()) root->SetActive(isShowing);
        return nullptr;
    }
    if (isShowing) {
        if (GameObject* root = _showHideRoot.Get()) root->SetActive(true);
    }
    auto tween = Tweens::Scale(scaleRoot->GetTransform(), target, AnimationDuration);
    tween->SetLink(*scaleRoot);
    if (!isShowing) {
        // The callback holds a copy of the handle and not this, so it does not depend on the
        // component when the tween ends, and it skips a root that is gone by then.
        Handle<GameObject> root = _showHideRoot;
        tween->OnComplete([root] {
            if (GameObject* r = root.Get()) r->SetActive(false);
        });
    }
    return tween;
}

Task<> ShowHideRoot::SetShowingAsync(bool isShowing, CancellationToken ct) {
    // Checked before Apply, which would otherwise kill a tween that another caller may be
    // awaiting.
    if (GameObject* scaleRoot = _scaleRoot.Get(); scaleRoot && Tweens::IsTweening(&scaleRoot->GetTransform())) {
        throw InvalidOperation("ShowHideRoot: a show or hide tween is already running on '" + scaleRoot->Name() + "'");
    }
    std::shared_ptr<Tween> tween = Apply(isShowing, true);
    // Null when there is no scale root: Apply has then already switched the root, and the task
    // ends without waiting.
    if (tween) co_await tween->AwaitCompletionAsync(ct);
}

template <class V>
void ShowHideRoot::Fields(V& v) {
    v.Required("ShowHideRoot", _showHideRoot).Required("ScaleRoot", _scaleRoot);
}

DOCKMERE_FIELDS(ShowHideRoot);

} // namespace Brackwell::Dockmere::Ui
