/*
 * Switches between two scene roots by the loading flag and turns the loading root while it is
 * shown. The tween system holds the spin's state under the root's transform, so the view stores no
 * tween of its own and asks there whether one is running.
 */
#include "shell/ui/RewardedVideoLoadingView.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, RewardedVideoLoadingView, "RewardedVideoLoadingView");

void RewardedVideoLoadingView::SetRoots(Handle<GameObject> loadingRoot, Handle<GameObject> notLoadingRoot) {
    _loadingRoot = std::move(loadingRoot);
    _notLoadingRoot = std::move(notLoadingRoot);
}

void RewardedVideoLoadingView::SetRewardedVideoLoading(bool isLoading) {
    GameObject* loading = _loadingRoot.Get();
    if (loading) loading->SetActive(isLoading);
    // Done before the early return below, so this root still switches when the loading root is
    // gone.
    if (GameObject* notLoading = _notLoadingRoot.Get()) notLoading->SetActive(!isLoading);
    if (!loading) return;
    Transform& spinner = loading->GetTransform();
    if (isLoading) {
        if (Tweens::IsTweening(&spinner)) return;
        // FastBeyond360 lets the full 360 degrees run, where a shortest-way rotation would not
        // move, since it ends where it starts. Linear easing keeps the speed even across each
        // restart, -1 loops without end, and the link ties the tween to the loading root's life.
        Tweens::LocalRotate(spinner, Vector3(0.0f, 0.0f, 360.0f), SpinSecondsPerTurn, RotateMode::FastBeyond360)
            ->SetRelative()
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart)
            .SetLink(*loading);
    } else {
        // The tween is killed first, or its next step would overwrite the upright rotation.
        Tweens::Kill(&spinner);
        spinner.SetLocalRotation(Math::Identity);
    }
}

template <class V>
void RewardedVideoLoadingView::Fields(V& v) {
    v.Required("LoadingRoot", _loadingRoot).Required("NotLoadingRoot", _notLoadingRoot);
}

DOCKMERE_FIELDS(RewardedVideoLoadingView);

} // namespace Brackwell::Dockmere::Ui
