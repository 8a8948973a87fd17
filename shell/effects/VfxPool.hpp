// The pooled effects, one pool per VfxId (content field "Bindings").
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "shell/effects/VfxId.hpp"
#include "shell/pools/KeyedTemplatePoolBehaviour.hpp"

namespace Brackwell::Brinewisp::Vfx {

class VfxPool : public Platform::ComponentBase<VfxPool, Utils::Pools::KeyedTemplatePoolBehaviour<VfxIdRef>> {};

} // namespace Brackwell::Brinewisp::Vfx
