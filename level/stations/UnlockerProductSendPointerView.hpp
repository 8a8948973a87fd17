// On opening, points at a sender: an indicator is made under the parent and
// stays until the sender hands its first goods item to a character of the
// given type; then it hides and is destroyed. The change does not wait for
// any of this; the level's end stops it where it is.
// Content: "ProductSender" ({"ref": ...}, required), "CharacterTypeId"
// ({"id": ...}, required), "IndicatorViewTemplate" ({"template": ...}
// carrying an UnlockPointerIndicator, required), "IndicatorViewParent"
// ({"ref": ...}; this object when unset).
#pragma once

#include <memory>

#include "level/stations/ProductSender.hpp"
#include "level/unlockers/UnlockerStateView.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "world/characters/CharacterTypeId.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockerProductSendPointerView : public Platform::ComponentBase<UnlockerProductSendPointerView, UnlockerStateView> {
public:
    std::shared_ptr<IUnlockerStatePresenter> CreatePresenter(Platform::Container& container) override;

    ProductSender* Sender() const { return _productSender.Get(); }
    const std::shared_ptr<const Gameplay::Characters::CharacterTypeId>& CharacterTypeId() const { return _characterTypeId; }
    const Platform::TemplateRef& IndicatorTemplate() const { return _indicatorViewTemplate; }
    Platform::GameObject& IndicatorParent() const;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<ProductSender> _productSender;
    std::shared_ptr<const Gameplay::Characters::CharacterTypeId> _characterTypeId;
    Platform::TemplateRef _indicatorViewTemplate;
    Platform::Handle<Platform::GameObject> _indicatorViewParent;
};

} // namespace Brackwell::Dockmere::Level
