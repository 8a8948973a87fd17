// Switches scene objects with the unlocker's state: "GosWhenNotLocking" are
// active exactly when it is open, "GosWhenLocking" exactly while it can be
// opened (waiting for its turn, neither list is shown). An object that
// appears on a change and carries a ShowHideRoot grows in instead of popping
// up; the change itself completes at once.
#pragma once

#include <memory>
#include <vector>

#include "level/unlockers/UnlockerStateView.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockerActivationView : public Platform::ComponentBase<UnlockerActivationView, UnlockerStateView> {
public:
    std::shared_ptr<IUnlockerStatePresenter> CreatePresenter(Platform::Container& container) override;

    void SetObjects(std::vector<Platform::Handle<Platform::GameObject>> whenNotLocking,
                    std::vector<Platform::Handle<Platform::GameObject>> whenLocking) {
        _gosWhenNotLocking = std::move(whenNotLocking);
        _gosWhenLocking = std::move(whenLocking);
    }
    // Shows the state's objects; animated, newly shown ones grow in.
    void Apply(UnlockerState state, bool animated) const;

    template <class V>
    void Fields(V& v);

private:
    std::vector<Platform::Handle<Platform::GameObject>> _gosWhenNotLocking;
    std::vector<Platform::Handle<Platform::GameObject>> _gosWhenLocking;
};

} // namespace Brackwell::Dockmere::Level
