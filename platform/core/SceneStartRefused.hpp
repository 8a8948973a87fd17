// A scene's start refuses to go on (its content is wired so that it cannot
// run): the container's initialisation lets it through instead of logging it
// and carrying on, and the engine fails the scene's load with its message, so
// whoever loads the scene reports why. Callers that catch invalid operations
// still catch it.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

class SceneStartRefused : public InvalidOperation {
public:
    explicit SceneStartRefused(const std::string& message) : InvalidOperation(message) {}
    std::string_view Kind() const noexcept override { return "SceneStartRefused"; }
};

} // namespace Brackwell::Platform
