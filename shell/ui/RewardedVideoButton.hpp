// A button that offers something for a rewarded video: the loading look of
// RewardedVideoLoadingView plus the button whose clicks ask for the video.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/ui/Button.hpp"
#include "shell/ui/RewardedVideoLoadingView.hpp"

namespace Brackwell::Dockmere::Ui {

class RewardedVideoButton : public Platform::ComponentBase<RewardedVideoButton, RewardedVideoLoadingView> {
public:
    Platform::Button* GetButton() const { return _button.Get(); }

    // The button's clicks; empty and complete when the button is gone.
    Platform::Observable<Platform::Unit> OnClickAsObservable() const;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Button> _button;
};

} // namespace Brackwell::Dockmere::Ui
