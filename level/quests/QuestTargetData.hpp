// What a quest counts: an abstract data asset compared by value, so a target
// built by the code that reports progress matches the quest's own asset when
// both name the same things. Kinds say what "the same" means (TypedEquals and
// CalcHashCode) and may say where the target stands and whether it is
// already done when a quest is restored.
#pragma once

#include <cstddef>
#include <memory>

#include "foundation/persistence/ScriptableId.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene_io/DataAsset.hpp"

namespace Brackwell::Platform {
class Resolver;
}

namespace Brackwell::Quests {

class QuestTargetData : public Platform::DataAsset {
public:
    // False for null; true for the same object; otherwise true only for a
    // target of the same concrete kind whose TypedEquals holds.
    bool Equals(const QuestTargetData* other) const;
    std::size_t GetHashCode() const { return CalcHashCode(); }

    // Whether the target counts as done the moment a quest is restored.
    virtual bool CheckInstantComplete(Platform::Resolver& container) const;
    // The amount a restored quest starts from; false when the kind offers none.
    virtual bool TryCalculateCompletedAmount(Platform::Resolver& container, int& amount) const = 0;
    // Where the quest pointer and camera go; the origin by default.
    virtual Platform::Vector3 GetPosition(Platform::Resolver& container) const;

    // Id equality as targets use it: the same object or equal GUIDs, false
    // when either is missing.
    static bool IdEquals(const ::Brackwell::Utils::Persistence::ScriptableId* a,
                         const ::Brackwell::Utils::Persistence::ScriptableId* b);
    // A missing id hashes to 0.
    static std::size_t IdHash(const ::Brackwell::Utils::Persistence::ScriptableId* id) {
        return id ? id->GetHashCode() : 0;
    }

protected:
    QuestTargetData() = default;
    // Called only with a target of the same concrete kind.
    virtual bool TypedEquals(const QuestTargetData& other) const = 0;
    virtual std::size_t CalcHashCode() const = 0;
};

inline bool operator==(const QuestTargetData& a, const QuestTargetData& b) { return a.Equals(&b); }

} // namespace Brackwell::Quests
