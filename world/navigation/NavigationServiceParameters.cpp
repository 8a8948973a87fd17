/*
 * Reads the root reference from content; NavigationService::Init throws if it resolves to no
 * object.
 */
#include "world/navigation/NavigationServiceParameters.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Gameplay::Navigation {

template <class V>
void NavigationServiceParameters::Fields(V& v) {
    v.Required("NavigationRoot", NavigationRoot);
}

DOCKMERE_FIELDS(NavigationServiceParameters);

} // namespace Brackwell::Dockmere::Gameplay::Navigation
