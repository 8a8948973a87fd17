// The water of the gameplay scene: Init places the water view.
#pragma once

namespace Brackwell::Dockmere {

class IWavesService {
public:
    virtual ~IWavesService() = default;
    virtual void Init() = 0;
    // Not implemented: throws NotImplemented.
    virtual void Run() = 0;
};

} // namespace Brackwell::Dockmere
