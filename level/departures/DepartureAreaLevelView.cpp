/*
 * Prints the level and reward through their content formats onto two world labels, and reads the
 * label texts back.
 */
#include "level/departures/DepartureAreaLevelView.hpp"

#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Level::Departures {

DOCKMERE_REGISTER(Component, DepartureAreaLevelView, "DepartureAreaLevelView");

void DepartureAreaLevelView::SetLevel(int shownLevel) {
    // The number is printed as passed, so a caller holding a level counted from 0 adds 1 first:
    // level 4 goes in as 5. Without a label the call does nothing.
    if (auto* label = _levelLabel.Get())
        label->SetText(Platform::CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _levelLabelFormat, shownLevel));
}

void DepartureAreaLevelView::SetReward(int amount) {
    if (auto* label = _rewardLabel.Get())
        label->SetText(Platform::CompositeFormat::Format(Utils::AcronymedPrintCustomFormatter::Instance(), _rewardLabelFormat, amount));
}

std::string DepartureAreaLevelView::LevelText() const {
    // A missing label reads as an empty string, the same as a blank one.
    const auto* label = _levelLabel.Get();
    return label ? label->Text() : std::string();
}

std::string DepartureAreaLevelView::RewardText() const {
    const auto* label = _rewardLabel.Get();
    return label ? label->Text() : std::string();
}

template <class V>
void DepartureAreaLevelView::Fields(V& v) {
    // Content is matched by these keys, so renaming one breaks existing content.
    v.Field("LevelLabel", _levelLabel)
        .Field("LevelLabelFormat", _levelLabelFormat)
        .Field("RewardLabel", _rewardLabel)
        .Field("RewardLabelFormat", _rewardLabelFormat);
}

DOCKMERE_FIELDS(DepartureAreaLevelView);

} // namespace Brackwell::Dockmere::Level::Departures
