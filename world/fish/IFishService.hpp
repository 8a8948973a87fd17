// The fish of the harbour as the gameplay start-up sees them: Run, its very
// last step, starts every fish generator.
#pragma once

namespace Brackwell::Dockmere::Fishing {

class IFishService {
public:
    virtual ~IFishService() = default;
    virtual void Init() = 0;
    virtual void Run() = 0;
};

} // namespace Brackwell::Dockmere::Fishing
