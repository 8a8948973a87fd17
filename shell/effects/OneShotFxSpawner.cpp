/*
 * Copies the template and schedules the copy's destruction in the same call. No reference to the
 * copy is kept, so plays can overlap, each with its own timer.
 */
#include "shell/effects/OneShotFxSpawner.hpp"

#include <cmath>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Brinewisp::Vfx {

DOCKMERE_REGISTER(Component, OneShotFxSpawner, "OneShotFxSpawner");

template <class V>
void OneShotFxSpawner::Fields(V& v) {
    v.Field("Template", _template, Platform::FieldRule::Required())
        .Field("FxRoot", _fxRoot)
        .Field("Lifetime", _lifetime, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(OneShotFxSpawner);

void OneShotFxSpawner::Play() {
    // The test is whether the handle is alive, so a root that was set and later destroyed also
    // falls back to this object.
    Platform::GameObject* root = IsExplicitFxRootNotSet(_fxRoot) ? &GetGameObject() : _fxRoot.Get();
    Platform::GameObject& instance = _template.Instantiate(root);
    Platform::Destroy(instance, _lifetime);
}

} // namespace Brackwell::Brinewisp::Vfx
