#include "shell/upgrades/MaxStateView.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Upgrades {

DOCKMERE_REGISTER(Component, MaxStateView, "MaxStateView");

void MaxStateView::SetMaximized(bool isMaximized) {
    if (auto* root = _maximizedRoot.Get()) root->SetActive(isMaximized);
    if (auto* root = _notMaximizedRoot.Get()) root->SetActive(!isMaximized);
}

void MaxStateView::ReadFields(Platform::FieldReader& reader) {
    reader.Field("MaximizedRoot", _maximizedRoot).Field("NotMaximizedRoot", _notMaximizedRoot);
}

void MaxStateView::RemapHandles(Platform::CloneContext& context) {
    context.RemapInPlace(_maximizedRoot);
    context.RemapInPlace(_notMaximizedRoot);
}

} // namespace Brackwell::Dockmere::Upgrades
