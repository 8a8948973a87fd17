// Runs the scene's fish generators. A generator that fails at its first
// spawn (no templates) is logged and the others still start.
#pragma once

#include "platform/di/InjectRecipe.hpp"
#include "world/fish/FishServiceArgs.hpp"
#include "world/fish/IFishService.hpp"

namespace Brackwell::Dockmere::Fishing {

class FishService : public IFishService {
public:
    DOCKMERE_INJECT(FishService, FishServiceArgs)
    explicit FishService(FishServiceArgs args) : _args(std::move(args)) {}

    void Init() override {}
    // Runs each generator still alive, in the args' order.
    void Run() override;

private:
    FishServiceArgs _args;
};

} // namespace Brackwell::Dockmere::Fishing
