/*
 * Demangles a type's name, then strips namespace and class qualifiers in a single pass over the
 * text.
 */
#include "platform/core/TypeName.hpp"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace Brackwell::Platform {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free; on failure the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

bool IsNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

} // namespace

std::string ShortTypeName(const std::type_info& type) {
    std::string full = Demangle(type.name());
    // Removed beforehand because its parentheses are not name parts, so the qualifier loop below
    // would leave it in.
    const std::string anonymous = "(anonymous namespace)::";
    for (auto at = full.find(anonymous); at != std::string::npos; at = full.find(anonymous)) {
        full.erase(at, anonymous.size());
    }
    // Drop every qualifier: each "::" removes the name written just before it.
    std::string out;
    out.reserve(full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        // "std::vector<a::Boat>" becomes "vector<Boat>": popping "a" stops at '<', so the template
        // name survives.
        if (full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            while (!out.empty() && IsNamePart(out.back())) out.pop_back();
            ++i;
            continue;
        }
        out += full[i];
    }
    return out;
}

} // namespace Brackwell::Platform
