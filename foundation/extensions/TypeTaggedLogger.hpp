// Log lines tagged with the short name of the writing type: "[Tag] message".
// The tag is TypeTag<T>(), which a type can declare explicitly.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Log.hpp"
#include "platform/text/TypeTag.hpp"

namespace Brackwell::Utils::Logging {

template <class T>
class TypeTaggedLogger {
public:
    static std::string CreateTypeTaggedText(std::string_view message) {
        const std::string& tag = Platform::TypeTag<T>();
        std::string text;
        text.reserve(tag.size() + message.size() + 3);
        text += '[';
        text += tag;
        text += "] ";
        text += message;
        return text;
    }

    static void SelfLog(std::string_view message) { Platform::Log::Info(CreateTypeTaggedText(message)); }
    static void SelfLogWarning(std::string_view message) { Platform::Log::Warning(CreateTypeTaggedText(message)); }
    static void SelfLogError(std::string_view message) { Platform::Log::Error(CreateTypeTaggedText(message)); }
};

} // namespace Brackwell::Utils::Logging
