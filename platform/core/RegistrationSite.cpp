#include "platform/core/RegistrationSite.hpp"

#include <string_view>

namespace Brackwell::Platform {

std::string RegistrationSite::ToString() const {
    if (!Known()) return "a direct call";
    // Build paths may reach the sources through "../"; the rest of the path is
    // the one a reader looks for.
    std::string_view file = File;
    while (file.starts_with("../") || file.starts_with("./")) file.remove_prefix(file.find('/') + 1);
    return std::string(file) + ":" + std::to_string(Line);
}

} // namespace Brackwell::Platform
