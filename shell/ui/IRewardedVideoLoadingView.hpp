// A view with a look for "no rewarded video is ready yet" (a spinner, say) and
// one for "ready"; the loading presenter tells it which to show every frame.
#pragma once

namespace Brackwell::Dockmere::Ui {

class IRewardedVideoLoadingView {
public:
    virtual ~IRewardedVideoLoadingView() = default;
    // Called every frame; must be cheap when nothing changes.
    virtual void SetRewardedVideoLoading(bool isLoading) = 0;
};

} // namespace Brackwell::Dockmere::Ui
