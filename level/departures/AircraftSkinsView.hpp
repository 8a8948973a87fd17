// The looks of a plane, one object per skin: exactly the chosen one is active.
#pragma once

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class AircraftSkinsView : public Platform::ComponentBase<AircraftSkinsView> {
public:
    // An index outside the list leaves every skin inactive.
    void SetSkinActive(int skinIndex);
    int SkinCount() const { return static_cast<int>(_skins.size()); }

    // "Skins": references to the skin objects, in skin order.
    template <class V>
    void Fields(V& v);

private:
    std::vector<Platform::Handle<Platform::GameObject>> _skins;
};

} // namespace Brackwell::Dockmere::Level::Departures
