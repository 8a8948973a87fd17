/*
 * Starts the generators one by one, keeping a failure in one from stopping the rest.
 */
#include "world/fish/FishService.hpp"

#include <exception>
#include <string>

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "platform/core/GameObject.hpp"

namespace Brackwell::Dockmere::Fishing {

void FishService::Run() {
    for (const auto& handle : _args.FishGenerators) {
        auto* generator = handle.Get();
        if (!generator) continue;
        // Covers only the first spawn, made inside the generator's Run; later spawns come from its
        // own Update.
        try {
            generator->Run();
        } catch (const std::exception& e) {
            Utils::Logging::TypeTaggedLogger<FishService>::SelfLogError(
                "The fish generator " + generator->GetGameObject().Name() + " stopped: " + e.what());
        }
    }
}

} // namespace Brackwell::Dockmere::Fishing
