#include "platform/text/TypeTag.hpp"

#include "platform/core/TypeName.hpp"

namespace Brackwell::Platform::Detail {

std::string ShortTypeName(const std::type_info& type) {
    // The log tag is the bare class name: no namespaces, no template arguments.
    std::string name = ::Brackwell::Platform::ShortTypeName(type);
    if (auto open = name.find('<'); open != std::string::npos) name.erase(open);
    return name;
}

} // namespace Brackwell::Platform::Detail
