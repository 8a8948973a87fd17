// A small scene component placed on an unlocker and listed in its
// "TargetViews": each makes one presenter that shows the unlocker's state
// changes (camera flights, effects, activations, delays, screens). The list's
// order is the order the cut-scene plays in.
#pragma once

#include <memory>

#include "level/unlockers/IUnlockerStatePresenter.hpp"
#include "platform/core/Component.hpp"

namespace Brackwell::Platform {
class Container;
}

namespace Brackwell::Dockmere::Level {

class UnlockerStateView : public Platform::Component {
public:
    virtual std::shared_ptr<IUnlockerStatePresenter> CreatePresenter(Platform::Container& container) = 0;

    template <class V>
    void Fields(V&) {}

protected:
    UnlockerStateView() = default;
    UnlockerStateView(const UnlockerStateView& other) = default;
};

} // namespace Brackwell::Dockmere::Level
