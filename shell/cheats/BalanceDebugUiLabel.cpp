/*
 * Shows a canvas and fills in a label when the debug flag is true. Each handle is resolved on its
 * own, so a missing canvas does not stop the label from being written.
 */
#include "shell/cheats/BalanceDebugUiLabel.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Cheats {

DOCKMERE_REGISTER(Component, BalanceDebugUiLabel, "BalanceDebugUiLabel");

void BalanceDebugUiLabel::Reveal(bool debugBuild) {
    if (!debugBuild) return;
    if (Platform::Canvas* canvas = _canvas.Get()) canvas->GetGameObject().SetActive(true);
    if (Platform::Text* label = _label.Get()) label->SetText(_balanceName);
}

template <class V>
void BalanceDebugUiLabel::Fields(V& v) {
    // BalanceName has no Required rule; left out, it stays empty and Reveal writes that empty text
    // over the label's own.
    v.Field("Canvas", _canvas).Field("Label", _label).Field("BalanceName", _balanceName);
}

DOCKMERE_FIELDS(BalanceDebugUiLabel);

} // namespace Brackwell::Dockmere::Cheats
