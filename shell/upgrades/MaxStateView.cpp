/*
 * Activates one of two roots and deactivates the other in the same call; a root whose handle is
 * empty is skipped, so a row may have just one.
 */
#include "shell/upgrades/MaxStateView.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Upgrades {

DOCKMERE_REGISTER(Component, MaxStateView, "MaxStateView");

void MaxStateView::SetMaximized(bool isMaximized) {
    if (auto* root = _maximizedRoot.Get()) root->SetActive(isMaximized);
    if (auto* root = _notMaximizedRoot.Get()) root->SetActive(!isMaximized);
}

template <class V>
void MaxStateView::Fields(V& v) {
    v.Field("MaximizedRoot", _maximizedRoot).Field("NotMaximizedRoot", _notMaximizedRoot);
}

DOCKMERE_FIELDS(MaxStateView);

} // namespace Brackwell::Dockmere::Upgrades
