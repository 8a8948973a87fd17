/*
 * Lists the field names under which the toasts parent and both pools are read, each marked as
 * required.
 */
#include "shell/ui/ToastsServiceArgs.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

template <class V>
void ToastsServiceArgs::Fields(V& v) {
    v.Required("ToastsParent", ToastsParent)
        .Required("ConsumableToastsPool", ConsumableToastsPool)
        .Required("TextToastsPool", TextToastsPool);
}

DOCKMERE_FIELDS(ToastsServiceArgs);

} // namespace Brackwell::Dockmere::Ui
