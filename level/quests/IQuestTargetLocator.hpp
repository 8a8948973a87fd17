// How the game's quest targets find what they name among the level objects in
// play, without the quest messages depending on the level's stations: the
// quests bind the implementation in the gameplay scene; where none is bound
// the targets keep their base answers (never done at restore, the origin).
#pragma once

#include <optional>

#include "foundation/persistence/ScriptableId.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Dockmere::Quests {

class IQuestTargetLocator {
public:
    virtual ~IQuestTargetLocator() = default;
    using Id = ::Brackwell::Utils::Persistence::ScriptableId;

    // Whether the registered unlocker with the id is open; none when no
    // registered unlocker has the id.
    virtual std::optional<bool> IsUnlockerUnlocked(const Id& unlockerId) const = 0;
    virtual std::optional<Platform::Vector3> UnlockerPosition(const Id& unlockerId) const = 0;
    // The registered product receiver or sender with the level-object id.
    virtual std::optional<Platform::Vector3> ReceiverPosition(const Id& levelObjectId) const = 0;
    virtual std::optional<Platform::Vector3> SenderPosition(const Id& levelObjectId) const = 0;
    // Any registered level object with the id (a departure area itself).
    virtual std::optional<Platform::Vector3> LevelObjectPosition(const Id& levelObjectId) const = 0;

    // Where the registered departure area with the level-object id has the
    // player stand for one of its tasks: its cargo loading zone, its gate
    // officer's zone, its launch pad. None when no registered area has the
    // id or the area has no such part.
    virtual std::optional<Platform::Vector3> CargoLoadingPosition(const Id& departureAreaId) const = 0;
    virtual std::optional<Platform::Vector3> GatePosition(const Id& departureAreaId) const = 0;
    virtual std::optional<Platform::Vector3> LaunchPosition(const Id& departureAreaId) const = 0;
    // The passengers seated on that area's plane for its next flight; none
    // when no registered area has the id or it is not initialised.
    virtual std::optional<int> SeatedPassengers(const Id& departureAreaId) const = 0;
    // The passengers already through an equipment point and not yet flown:
    // in the gate line or seated, over the registered areas that have one.
    virtual int EquippedPassengers() const = 0;
};

} // namespace Brackwell::Dockmere::Quests
