// The usual loading look: while loading, the loading root is shown and spins
// endlessly about its forward axis (one turn a second); otherwise the
// not-loading root is shown and the spinner is stopped and set upright.
// Derived views (buttons, machines) may override SetRewardedVideoLoading.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "shell/ui/IRewardedVideoLoadingView.hpp"

namespace Brackwell::Platform {
class GameObject;
}

namespace Brackwell::Dockmere::Ui {

class RewardedVideoLoadingView : public Platform::ComponentBase<RewardedVideoLoadingView>,
                                 public IRewardedVideoLoadingView {
public:
    static constexpr float SpinSecondsPerTurn = 1.0f;

    void SetRoots(Platform::Handle<Platform::GameObject> loadingRoot,
                  Platform::Handle<Platform::GameObject> notLoadingRoot);
    Platform::GameObject* LoadingRoot() const { return _loadingRoot.Get(); }
    Platform::GameObject* NotLoadingRoot() const { return _notLoadingRoot.Get(); }

    // A spin already running is left alone, so calling this every frame does
    // not restart it.
    void SetRewardedVideoLoading(bool isLoading) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::GameObject> _loadingRoot;
    Platform::Handle<Platform::GameObject> _notLoadingRoot;
};

} // namespace Brackwell::Dockmere::Ui
