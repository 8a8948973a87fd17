#include "foundation/persistence/PersistenceIdProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/IdAsset.hpp"

namespace Brackwell::Utils::Persistence {

DOCKMERE_REGISTER(Component, PersistenceIdProvider, "PersistenceIdProvider");

template <class V>
void PersistenceIdProvider::Fields(V& v) {
    // Read as any id asset first: the persistence kinds are declared by the
    // layers above, and only they know their content names. Copies share the id.
    if constexpr (Platform::IsFieldReader<V>) {
        std::shared_ptr<const Platform::IdAsset> asset;
        v.Required("Id", asset);
        _id = std::dynamic_pointer_cast<const PersistenceId>(asset);
        if (!_id) {
            v.Fail(v.FieldPath("Id"),
                   "id '" + asset->Name() + "' is a " + asset->Kind() + ", which names no saved object");
        }
    }
}

DOCKMERE_FIELDS(PersistenceIdProvider);

} // namespace Brackwell::Utils::Persistence
