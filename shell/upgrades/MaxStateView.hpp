// The maximum-reached look of an upgrade row: one of two roots is active.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Upgrades {

class MaxStateView : public Platform::ComponentBase<MaxStateView> {
public:
    MaxStateView() = default;

    void SetMaximized(bool isMaximized);

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::GameObject> _maximizedRoot;
    Platform::Handle<Platform::GameObject> _notMaximizedRoot;
};

} // namespace Brackwell::Dockmere::Upgrades
