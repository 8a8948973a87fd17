// The failure of adding a key that a dictionary already holds.
#pragma once

#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

class DuplicateKey : public Exception {
public:
    explicit DuplicateKey(const std::string& key)
        : Exception("An item with the same key has already been added. Key: " + key), _key(key) {}
    std::string_view Kind() const noexcept override { return "DuplicateKey"; }
    const std::string& Key() const noexcept { return _key; }

private:
    std::string _key;
};

} // namespace Brackwell::Platform
