// Plays the spot's one-shot effect when it opens, without waiting for it.
// Content: "UnlockFxSpawner" ({"ref": ...} to a OneShotFxSpawner, required).
#pragma once

#include <memory>

#include "level/unlockers/UnlockerStateView.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockerFxView : public Platform::ComponentBase<UnlockerFxView, UnlockerStateView> {
public:
    std::shared_ptr<IUnlockerStatePresenter> CreatePresenter(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<::Brackwell::Brinewisp::Vfx::OneShotFxSpawner> _unlockFxSpawner;
};

} // namespace Brackwell::Dockmere::Level
