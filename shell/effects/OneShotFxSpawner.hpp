// A scene object's own one-shot effect (content fields "Template", "FxRoot",
// "Lifetime"): each Play makes a copy under the root (this object when no
// root is set) that destroys itself Lifetime seconds of game time later.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/scene_io/TemplateRef.hpp"

namespace Brackwell::Brinewisp::Vfx {

class OneShotFxSpawner : public Platform::ComponentBase<OneShotFxSpawner> {
public:
    template <class V>
    void Fields(V& v);

    float Lifetime() const { return _lifetime; }

    // Throws InvalidOperation when no template is set.
    void Play();

    static bool IsExplicitFxRootNotSet(const Platform::Handle<Platform::GameObject>& root) { return !root.IsAlive(); }

private:
    Platform::TemplateRef _template;
    Platform::Handle<Platform::GameObject> _fxRoot;
    float _lifetime = 2;
};

} // namespace Brackwell::Brinewisp::Vfx
