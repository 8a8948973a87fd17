// One entry of a keyed template pool's bindings: a key and its template
// (content: {"Key": ..., "Template": {"template": "Name"}}).
#pragma once

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/TemplateRef.hpp"

namespace Brackwell::Utils::Pools {

template <class T>
struct TemplateBinding {
    T Key{};
    Platform::TemplateRef Template;

    template <class V>
    void Fields(V& v) {
        v.Field("Key", Key, Platform::FieldRule::Required())
            .Field("Template", Template, Platform::FieldRule::Required());
    }
};

} // namespace Brackwell::Utils::Pools
