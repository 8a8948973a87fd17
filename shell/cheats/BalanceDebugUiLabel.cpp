#include "shell/cheats/BalanceDebugUiLabel.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Cheats {

DOCKMERE_REGISTER(Component, BalanceDebugUiLabel, "BalanceDebugUiLabel");

void BalanceDebugUiLabel::SetParts(Platform::Handle<Platform::Canvas> canvas, Platform::Handle<Platform::Text> label,
                                   std::string balanceName) {
    _canvas = std::move(canvas);
    _label = std::move(label);
    _balanceName = std::move(balanceName);
}

void BalanceDebugUiLabel::Reveal(bool debugBuild) {
    if (!debugBuild) return;
    if (Platform::Canvas* canvas = _canvas.Get()) canvas->GetGameObject().SetActive(true);
    if (Platform::Text* label = _label.Get()) label->SetText(_balanceName);
}

void BalanceDebugUiLabel::ReadFields(Platform::FieldReader& reader) {
    reader.Field("_canvas", _canvas).Field("_label", _label).Field("_balanceName", _balanceName);
}

void BalanceDebugUiLabel::RemapHandles(Platform::CloneContext& context) {
    context.RemapInPlace(_canvas);
    context.RemapInPlace(_label);
}

} // namespace Brackwell::Dockmere::Cheats
