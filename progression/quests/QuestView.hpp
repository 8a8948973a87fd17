// The quest pointer: shown over the target of a running quest (plus the
// quest's IndicatorOffset) as a copy of the pointer template under this
// object, hidden with its animation once the quest completes and then
// destroyed. A quest that runs again replaces its pointer; hiding with no
// pointer shown does nothing.
// Content: "IndicatorTemplate" ({"template": ...} carrying an IndicatorView, required).
#pragma once

#include <memory>

#include "level/quests/IndicatorView.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "progression/quests/QuestBase.hpp"

namespace Brackwell::Quests {

class QuestView : public Platform::ComponentBase<QuestView>, public Platform::IInjectable {
public:
    QuestView() = default;
    // A copy shows no pointer yet.
    QuestView(const QuestView& other)
        : ComponentBase(other), Platform::IInjectable(other), _indicatorTemplate(other._indicatorTemplate) {}

    void UpdateView(QuestBase& quest);
    // The pointer shown now, if any (one that is hiding no longer counts).
    IndicatorView* Indicator() const { return _indicator.Get(); }

    void Construct(std::shared_ptr<Platform::Container> container) { _container = container; }
    void Construct(Platform::Resolver& resolver) override;

    // A new object named name under the quest's object, at its target's position.
    static Platform::GameObject& CreateCameraTarget(QuestBase& quest, Platform::Resolver* container, const std::string& name);

    template <class V>
    void Fields(V& v);

private:
    void ShowIndicator(const Platform::Vector3& position);
    void HideIndicator();

    Platform::TemplateRef _indicatorTemplate;
    std::weak_ptr<Platform::Container> _container;
    Platform::Handle<IndicatorView> _indicator;
};

} // namespace Brackwell::Quests
