// A world upgrade spot's payment look: the spender view (amount left, fill,
// notification), the pulse while the player pays, and the next level on
// every level label.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/WorldLabel.hpp"
#include "progression/upgrades/ConsumablesSpenderView.hpp"
#include "world/interaction/ScaleInteractionView.hpp"

namespace Brackwell::Platform {
class FieldReader;
} // namespace Brackwell::Platform

namespace Brackwell::Brinewisp::Upgrades {

class UpgradeConsumablesSpenderView : public Platform::ComponentBase<UpgradeConsumablesSpenderView> {
public:
    static constexpr const char* DefaultLevelLabelFormat = "Lv {0}";

    Utils::Consumables::ConsumablesSpenderView* SpenderView() const { return _spenderView.Get(); }
    // Every level label shows the format applied to level + 1.
    void SetLevel(int level);
    // The visual roots and the spender view.
    void SetActive(bool isActive);
    void SetInteracting(bool isInteracting);

    template <class V>
    void Fields(V& v);
    void CheckFields(Platform::FieldReader& reader) const;

private:
    Platform::Handle<Utils::Consumables::ConsumablesSpenderView> _spenderView;
    Platform::Handle<Utils::ScaleInteractionView> _scaleInteractionView;
    std::vector<Platform::Handle<Platform::WorldLabel>> _levelLabels;
    std::string _levelLabelFormat = DefaultLevelLabelFormat;
    std::vector<Platform::Handle<Platform::GameObject>> _visualRoots;
};

} // namespace Brackwell::Brinewisp::Upgrades
