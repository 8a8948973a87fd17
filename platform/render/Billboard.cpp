/*
 * Lists the billboard's content fields and keeps the component in the engine's billboard list from
 * OnEnable to OnDisable.
 */
#include "platform/render/Billboard.hpp"

#include "platform/render/RenderColor.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, Billboard, "Billboard");

template <class V>
void Billboard::Fields(V& v) {
    // The visitor works on a platform Color, so a copy is handed over and written back afterwards;
    // without that last step a colour that was read would be lost.
    Color colour = ToColor(_colour);
    v.Field("Color", colour).Field("Size", _size, FieldRule::Above(0));
    _colour = ToVec4(colour);
}

DOCKMERE_FIELDS(Billboard);

void Billboard::OnEnable() {
    if (RenderRegistry* registry = RenderRegistry::Of(GetEngine())) registry->Billboards().Add(*this);
}

void Billboard::OnDisable() {
    if (RenderRegistry* registry = RenderRegistry::Of(GetEngine())) registry->Billboards().Remove(*this);
}

} // namespace Brackwell::Platform
