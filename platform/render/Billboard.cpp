#include "platform/render/Billboard.hpp"

#include "platform/render/RenderColor.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, Billboard, "Billboard");

void Billboard::ReadFields(FieldReader& reader) {
    Color colour = ToColor(_colour);
    reader.Field("Color", colour).Field("Size", _size, FieldRule::Above(0));
    _colour = ToVec4(colour);
}

} // namespace Brackwell::Platform
