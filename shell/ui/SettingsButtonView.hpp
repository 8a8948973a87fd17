// The heads-up display's settings button.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Unit.hpp"
#include "platform/ui/Button.hpp"

namespace Brackwell::Dockmere::Ui {

class SettingsButtonView : public Platform::ComponentBase<SettingsButtonView> {
public:
    SettingsButtonView() = default;

    void SetActive(bool active);
    // Every click, also those that open nothing; empty without a button.
    Platform::Observable<Platform::Unit> OnClickAsObservable() const;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::Button> _button;
};

} // namespace Brackwell::Dockmere::Ui
