// What the serving states share: while active they follow a task's progress
// (without its current value); the first change shows the bubble with a
// progress bar, later ones refill it; leaving hides the bubble.
#pragma once

#include "platform/core/Disposable.hpp"
#include "platform/rx/Observable.hpp"
#include "world/customers/CustomerPopup.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class ProgressPopupBinding {
public:
    void Bind(CustomerPopup& popup, const Platform::Observable<float>& progress) {
        Unbind();
        Platform::Handle<CustomerPopup> target(popup);
        _subscription = progress.Skip(1).Subscribe([this, target](const float& value) {
            CustomerPopup* bubble = target.Get();
            if (!bubble) return;
            if (!_progressShown) {
                bubble->Show();
                bubble->SetProgressIcon(value);
                _progressShown = true;
            } else {
                bubble->UpdateProgressIcon(value);
            }
        });
    }
    void Unbind() {
        _progressShown = false;
        _subscription.Dispose();
    }

private:
    Platform::Disposable _subscription;
    bool _progressShown = false;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
