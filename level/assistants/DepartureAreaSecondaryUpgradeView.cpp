/*
 * Gives the label cycle a switch for one label's root object and a way to set its text; calls on a
 * missing root or label do nothing.
 */
#include "level/assistants/DepartureAreaSecondaryUpgradeView.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, DepartureAreaSecondaryUpgradeView, "DepartureAreaSecondaryUpgradeView");

template <class V>
void DepartureAreaSecondaryUpgradeView::Fields(V& v) {
    // The kind and the root must be in the content, as the cycle chooses the text by one and shows
    // or hides the other. The text label may be left out.
    v.Required("UpgradeKind", _upgradeKind).Required("ActivationRoot", _activationRoot).Field("LevelLabel", _levelLabel);
}

DOCKMERE_FIELDS(DepartureAreaSecondaryUpgradeView);

void DepartureAreaSecondaryUpgradeView::SetActive(bool isActive) {
    if (auto* root = _activationRoot.Get()) root->SetActive(isActive);
}

bool DepartureAreaSecondaryUpgradeView::IsShown() const {
    const auto* root = _activationRoot.Get();
    // Asks about the whole hierarchy, so this can be false after SetActive(true) while a parent is
    // inactive.
    return root && root->ActiveInHierarchy();
}

void DepartureAreaSecondaryUpgradeView::SetLevelLabelText(const std::string& text) {
    if (auto* label = _levelLabel.Get()) label->SetText(text);
}

std::string DepartureAreaSecondaryUpgradeView::LevelLabelText() const {
    const auto* label = _levelLabel.Get();
    return label ? label->Text() : std::string();
}

} // namespace Brackwell::Dockmere::Level
