// Makes id assets from the GUID texts the data files hold, refusing texts that
// are no GUID or the zero GUID: such an asset would silently share one saved
// object with every other broken id.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/persistence/ScriptableId.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

class IdAssetFactory {
public:
    // Throws FormatError naming the asset and its text.
    template <class TId>
        requires std::is_base_of_v<ScriptableId, TId>
    static std::shared_ptr<TId> Create(std::string_view assetName, std::string_view guidText) {
        auto parsed = Platform::Guid::TryParse(guidText);
        if (!parsed || parsed->IsEmpty()) throw Platform::FormatError(RejectionMessage(assetName, guidText, parsed.has_value()));
        auto id = std::make_shared<TId>();
        id->SetGuid(*parsed);
        return id;
    }

private:
    static std::string RejectionMessage(std::string_view assetName, std::string_view guidText, bool parsed);
};

} // namespace Brackwell::Utils::Persistence
