/*
 * Reads the id shared by the keyed configs. Derived field lists call ConfigBase::Fields first,
 * which sends a field reader through ReadAnyGameId and any other visitor through the plain
 * required field.
 */
#include "shell/settings/ConfigBase.hpp"

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

using ::Brackwell::Utils::Persistence::ScriptableId;

template <class V>
void ConfigBase::Fields(V& v) {
    // The reader accepts a game id of any kind, with its own message.
    if constexpr (Platform::IsFieldReader<V>) {
        _id = ReadAnyGameId(v, "Id", true);
    } else {
        v.Required("Id", _id);
    }
}

DOCKMERE_FIELDS(ConfigBase);

// Reads the reference as a general IdAsset and narrows it afterwards, so an id of an unsuitable
// kind can be reported with its own name and kind.
std::shared_ptr<const ScriptableId> ConfigBase::ReadAnyGameId(Platform::FieldReader& reader, std::string_view key,
                                                              bool required) {
    std::shared_ptr<const Platform::IdAsset> asset;
    reader.Field(key, asset, required ? Platform::FieldRule::Required() : Platform::FieldRule{});
    if (!asset) return nullptr;
    auto id = std::dynamic_pointer_cast<const ScriptableId>(asset);
    if (!id) reader.Fail(reader.FieldPath(key), "id '" + asset->Name() + "' is a " + asset->Kind() + ", which keys no config");
    return id;
}

} // namespace Brackwell::Dockmere::Configs
