// An id asset: a readable name, a kind and a GUID. Content refers to ids by
// name; saves and analytics use the GUID and the name. Kinds with behaviour of
// their own derive from this and register a factory with IdKindRegistry.
#pragma once

#include <string>

#include "platform/text/Guid.hpp"

namespace Brackwell::Platform {

class IdAsset {
public:
    IdAsset(std::string name, std::string kind, Guid guid)
        : _name(std::move(name)), _kind(std::move(kind)), _guid(guid) {}
    virtual ~IdAsset() = default;
    IdAsset(const IdAsset&) = delete;
    IdAsset& operator=(const IdAsset&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Kind() const { return _kind; }
    const Guid& GetGuid() const { return _guid; }

private:
    std::string _name;
    std::string _kind;
    Guid _guid;
};

} // namespace Brackwell::Platform
