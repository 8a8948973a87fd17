/*
 * Reads a spot's config key, id and view reference from content. Key and id are required; the view
 * is not, so callers of View() must expect null.
 */
#include "progression/upgrades/UpgradeFlow.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/upgrades/UpgradeView.hpp"

namespace Brackwell::Brinewisp::Upgrades {

DOCKMERE_REGISTER(Component, UpgradeFlow, "UpgradeFlow");

UpgradeView* UpgradeFlow::View() const { return _view.Get(); }

template <class V>
void UpgradeFlow::Fields(V& v) {
    v.Required("ConfigId", _configId).Required("Id", _id).Field("View", _view);
}

DOCKMERE_FIELDS(UpgradeFlow);

} // namespace Brackwell::Brinewisp::Upgrades
