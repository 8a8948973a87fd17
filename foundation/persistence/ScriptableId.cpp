/*
 * Keeps a GUID and its stored text in step. SetGuid writes both, while loading fills the text
 * first and OnAfterDeserialize then derives the GUID from it. Equality looks at the GUID alone, so
 * text that is set but not yet parsed has no effect on it.
 */
#include "foundation/persistence/ScriptableId.hpp"

#include <typeinfo>

#include "foundation/extensions/TypeTaggedLogger.hpp"

namespace Brackwell::Utils::Persistence {

void ScriptableId::OnBeforeSerialize() {
    // Text that is present but does not parse is kept, not replaced.
    if (_stringValue.empty()) GenerateNewGuid();
}

void ScriptableId::OnAfterDeserialize() {
    if (auto parsed = Platform::Guid::TryParse(_stringValue))
        _guid = *parsed;
    else
        Logging::TypeTaggedLogger<ScriptableId>::SelfLogWarning("ScriptableId deserialization failed.");
}

void ScriptableId::GenerateNewGuid() { SetGuid(Platform::Guid::NewGuid()); }

void ScriptableId::SetGuid(const Platform::Guid& guid) {
    _guid = guid;
    _stringValue = guid.ToString();
}

bool ScriptableId::Equals(const ScriptableId* other) const {
    if (!other) return false;
    if (other == this) return true;
    return _guid == other->_guid;
}

bool ScriptableId::EqualsSameKind(const ScriptableId* other) const {
    if (!other) return false;
    if (other == this) return true;
    // On a polymorphic object typeid gives the concrete class, not ScriptableId.
    if (typeid(*other) != typeid(*this)) return false;
    return _guid == other->_guid;
}

} // namespace Brackwell::Utils::Persistence
