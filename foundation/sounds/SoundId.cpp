/*
 * Builds a sound id through the shared id factory, which reads name before it is moved into the
 * id.
 */
#include "foundation/sounds/SoundId.hpp"

#include "foundation/persistence/IdAssetFactory.hpp"

namespace Brackwell::Utils::Sounds {

std::shared_ptr<SoundId> SoundId::Create(std::string name, std::string_view guidText) {
    auto id = Persistence::IdAssetFactory::Create<SoundId>(name, guidText);
    id->SetName(std::move(name));
    return id;
}

} // namespace Brackwell::Utils::Sounds
