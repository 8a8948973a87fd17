#include "shell/ui/ToastsServiceArgs.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

void ToastsServiceArgs::ReadFields(Platform::FieldReader& reader) {
    reader.Required("ToastsParent", ToastsParent)
        .Required("ConsumableToastsPool", ConsumableToastsPool)
        .Required("TextToastsPool", TextToastsPool);
}

} // namespace Brackwell::Dockmere::Ui
