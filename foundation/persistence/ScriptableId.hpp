// The base of every id asset: one GUID, stored as its text. Ids compare by
// GUID, so an id read back from the save file matches the editor's asset.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/text/Guid.hpp"

namespace Brackwell::Utils::Persistence {

class ScriptableId {
public:
    ScriptableId() = default;
    virtual ~ScriptableId() = default;

    // Before the asset's fields are stored: an asset without a GUID gets a new one.
    void OnBeforeSerialize();
    // After the asset's fields are loaded: the text is parsed into the GUID; on
    // failure a warning is logged and the GUID keeps its previous value.
    void OnAfterDeserialize();

    void GenerateNewGuid();
    void SetGuid(const Platform::Guid& guid);
    // Sets the stored text as the editor would, without parsing it.
    void SetStringValue(std::string stringValue) { _stringValue = std::move(stringValue); }

    const Platform::Guid& Guid() const { return _guid; }
    const std::string& ToString() const { return _stringValue; }

    // GUID equality whatever the kinds; false for null.
    bool Equals(const ScriptableId* other) const;
    // As Equals, but ids of different concrete kinds are never equal.
    bool EqualsSameKind(const ScriptableId* other) const;
    std::size_t GetHashCode() const { return std::hash<Platform::Guid>{}(_guid); }

protected:
    ScriptableId(const ScriptableId&) = default;
    ScriptableId& operator=(const ScriptableId&) = default;

private:
    std::string _stringValue;
    Platform::Guid _guid;
};

} // namespace Brackwell::Utils::Persistence
