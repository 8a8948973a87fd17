// The passenger generators of the gameplay scene, as the gameplay start-up
// drives them: Init with the other world services, Run later.
#pragma once

namespace Brackwell::Dockmere::Gameplay::Characters {

class ICustomerGeneratorService {
public:
    virtual ~ICustomerGeneratorService() = default;
    virtual void Init() = 0;
    virtual void Run() = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
