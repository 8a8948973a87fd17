#include "platform/core/ComponentCast.hpp"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Brackwell::Platform::Detail {

std::uint32_t ComponentTypeIndexOf(const std::type_info& type) {
    // Process-wide, like the type information it numbers; each component
    // asks once and keeps its number, so the lock is rarely taken.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    std::lock_guard lock(mutex);
    auto [it, added] = numbers.try_emplace(std::type_index(type), static_cast<std::uint32_t>(numbers.size() + 1));
    return it->second;
}

} // namespace Brackwell::Platform::Detail
