// On opening, points the player on: an indicator is made under the parent
// and stays until a character the zone reports enters it (one already inside
// counts at once); then it hides and is destroyed. The change does not wait
// for any of this.
// Content: "PlayerTrigger" ({"ref": ...} to a CharacterTrigger, required),
// "IndicatorViewTemplate" ({"template": ...} carrying an IndicatorView,
// required), "IndicatorViewParent" ({"ref": ...}; this object when unset).
#pragma once

#include <memory>

#include "level/unlockers/UnlockerStateView.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockerTriggerPointerView : public Platform::ComponentBase<UnlockerTriggerPointerView, UnlockerStateView> {
public:
    std::shared_ptr<IUnlockerStatePresenter> CreatePresenter(Platform::Container& container) override;

    Gameplay::Triggers::CharacterTrigger* PlayerTrigger() const { return _playerTrigger.Get(); }
    const Platform::TemplateRef& IndicatorTemplate() const { return _indicatorViewTemplate; }
    Platform::GameObject& IndicatorParent() const;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Gameplay::Triggers::CharacterTrigger> _playerTrigger;
    Platform::TemplateRef _indicatorViewTemplate;
    Platform::Handle<Platform::GameObject> _indicatorViewParent;
};

} // namespace Brackwell::Dockmere::Level
