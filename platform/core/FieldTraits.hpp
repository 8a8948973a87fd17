// Type tests the field visitors share: which members are handles, lists,
// optionals or nested records with a field list of their own.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.hpp"

namespace Brackwell::Platform::Detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class U, class A>
struct IsStdVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsStdOptional : std::false_type {};
template <class U>
struct IsStdOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class U>
struct IsHandle<Handle<U>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

// T declares its fields once, as `template <class V> void Fields(V& v)`.
template <class T, class V>
concept HasFields = requires(T& value, V& visitor) { value.Fields(visitor); };

} // namespace Brackwell::Platform::Detail
