// One in-world level label of an area's assistant upgrade, shown in turn
// with the area's other such labels.
// Content: "UpgradeKind", "ActivationRoot" ({"ref": ...}), "LevelLabel"
// ({"ref": ...} to a WorldLabel).
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/WorldLabel.hpp"
#include "shell/settings/DepartureAreaUpgradeKind.hpp"

namespace Brackwell::Dockmere::Level {

class DepartureAreaSecondaryUpgradeView : public Platform::ComponentBase<DepartureAreaSecondaryUpgradeView> {
public:
    Configs::DepartureAreaUpgradeKind UpgradeKind() const { return _upgradeKind; }
    void SetActive(bool isActive);
    bool IsShown() const;
    void SetLevelLabelText(const std::string& text);
    std::string LevelLabelText() const;

    template <class V>
    void Fields(V& v);

private:
    Configs::DepartureAreaUpgradeKind _upgradeKind = Configs::DepartureAreaUpgradeKind::AssistantCount;
    Platform::Handle<Platform::GameObject> _activationRoot;
    Platform::Handle<Platform::WorldLabel> _levelLabel;
};

} // namespace Brackwell::Dockmere::Level
