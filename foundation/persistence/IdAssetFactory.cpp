/*
 * Builds the text of the error that Create throws for a refused GUID.
 */
#include "foundation/persistence/IdAssetFactory.hpp"

namespace Brackwell::Utils::Persistence {

std::string IdAssetFactory::RejectionMessage(std::string_view assetName, std::string_view guidText, bool parsed) {
    std::string message = "Id asset '" + std::string(assetName) + "' has ";
    // Create refuses a text that did parse only when it is the zero GUID, so parsed alone tells
    // the two causes apart.
    message += parsed ? "the zero GUID" : "a text that is no GUID";
    message += ": '" + std::string(guidText) + "'";
    return message;
}

} // namespace Brackwell::Utils::Persistence
