// The object form of type-tagged logging: SelfLog(*this, "text") tags the line
// with the static type of the object; the object itself is not read.
#pragma once

#include <string_view>

#include "foundation/extensions/TypeTaggedLogger.hpp"

namespace Brackwell::Utils::Logging {

template <class T>
void SelfLog(const T&, std::string_view message) {
    TypeTaggedLogger<T>::SelfLog(message);
}

template <class T>
void SelfLogWarning(const T&, std::string_view message) {
    TypeTaggedLogger<T>::SelfLogWarning(message);
}

template <class T>
void SelfLogError(const T&, std::string_view message) {
    TypeTaggedLogger<T>::SelfLogError(message);
}

} // namespace Brackwell::Utils::Logging
