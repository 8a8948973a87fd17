// The fishing boat as the gameplay start-up sees it: Init, near the end of
// the start-up, gives the boat its saved level and "Configs.json" entry and
// starts it.
#pragma once

namespace Brackwell::Dockmere::Boat {

class IWeaponService {
public:
    virtual ~IWeaponService() = default;
    virtual void Init() = 0;
};

} // namespace Brackwell::Dockmere::Boat
