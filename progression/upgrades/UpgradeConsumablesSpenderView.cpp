/*
 * Passes a spot's level, visibility and interaction state on to the labels, objects and child
 * views wired to it in content. Each reference is looked up at the moment of use and passed over
 * when it is gone, so a spot lacking a part simply shows less.
 */
#include "progression/upgrades/UpgradeConsumablesSpenderView.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Brinewisp::Upgrades {

DOCKMERE_REGISTER(Component, UpgradeConsumablesSpenderView, "UpgradeConsumablesSpenderView");

// Levels count from 0 in the data and from 1 on screen: for the next level 1, "Lv {0}" gives "Lv
// 2".
void UpgradeConsumablesSpenderView::SetLevel(int level) {
    const std::string text = Platform::CompositeFormat::Format(_levelLabelFormat, level + 1);
    for (const auto& label : _levelLabels) {
        if (auto* l = label.Get()) l->SetText(text);
    }
}

void UpgradeConsumablesSpenderView::SetActive(bool isActive) {
    for (const auto& root : _visualRoots) {
        if (auto* r = root.Get()) r->SetActive(isActive);
    }
    if (auto* spender = _spenderView.Get()) spender->SetActive(isActive);
}

void UpgradeConsumablesSpenderView::SetInteracting(bool isInteracting) {
    if (auto* view = _scaleInteractionView.Get()) view->SetInteracting(isInteracting);
}

template <class V>
void UpgradeConsumablesSpenderView::Fields(V& v) {
    v.Field("SpenderView", _spenderView)
        .Field("ScaleInteractionView", _scaleInteractionView)
        .Field("LevelLabels", _levelLabels)
        .Field("LevelLabelFormat", _levelLabelFormat)
        .Field("VisualRoots", _visualRoots);
}

void UpgradeConsumablesSpenderView::CheckFields(Platform::FieldReader& reader) const {
    // A trial run with a sample number reports a malformed format against its field, before
    // SetLevel would throw on it.
    try {
        (void)Platform::CompositeFormat::Format(_levelLabelFormat, 1);
    } catch (const Platform::FormatError& e) {
        reader.Fail(reader.FieldPath("LevelLabelFormat"), e.what());
    }
}

DOCKMERE_FIELDS(UpgradeConsumablesSpenderView);

} // namespace Brackwell::Brinewisp::Upgrades
