/*
 * Drives one particle system through a handle resolved on each call, so without a live root Play
 * and Stop do nothing. Duration is only stored here; it does not end a play.
 */
#include "shell/effects/Vfx.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Brinewisp::Vfx {

DOCKMERE_REGISTER(Component, Vfx, "Vfx");

template <class V>
void Vfx::Fields(V& v) {
    v.Field("Root", _root, Platform::FieldRule::Required())
        .Field("Duration", _duration, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(Vfx);

void Vfx::Play() {
    if (Platform::ParticleSystem* root = _root.Get()) {
        root->Stop();
        root->Play();
    }
}

void Vfx::Stop() {
    if (Platform::ParticleSystem* root = _root.Get()) root->Stop();
}

} // namespace Brackwell::Brinewisp::Vfx
