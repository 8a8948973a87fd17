// A character that walks the navigation mesh. Setting a destination plans
// the whole path at once; the engine's NavigationWorld then moves the agent
// along the path's corners in the navigation phase, at its speed, with its
// height taken from the mesh's detail. There is no avoidance between agents,
// so agents sent to neighbouring places never block each other; an agent that
// has arrived, is stopped or has no path costs nothing per frame.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"
#include "platform/navigation/NavMeshPath.hpp"

namespace Brackwell::Platform {

class NavigationWorld;

class NavMeshAgent : public ComponentBase<NavMeshAgent> {
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);

    float Speed() const { return _speed; }
    // Applies at once, also to an agent already walking.
    void SetSpeed(float speed) { _speed = speed < 0 ? 0 : speed; }
    // Degrees per second the transform turns toward the walking direction.
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond < 0 ? 0 : degreesPerSecond; }
    // Units per second squared from rest up to Speed; 0 walks at Speed at once.
    float Acceleration() const { return _acceleration; }
    void SetAcceleration(float acceleration) { _acceleration = acceleration < 0 ? 0 : acceleration; }
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool on) { _updateRotation = on; }

    // A stopped agent keeps its path and stands still.
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped);

    // Plans a path to the mesh point nearest p, synchronously. A point within
    // the agent's radius of the mesh counts as on it; a point farther off, or
    // one the agent cannot reach, gives a partial path to the nearest
    // reachable point. False, with no path, when the agent is not on the mesh
    // or nothing of the mesh lies near p.
    bool SetDestination(const Vector3& p);
    // The destination as asked for.
    const Vector3& Destination() const { return _destination; }
    // Planning is synchronous, so never true; kept for callers that ask.
    bool PathPending() const { return false; }
    bool HasPath() const;
    NavMeshPathStatus PathStatus() const;
    // Along the remaining corners; exactly 0 once the agent stands at the
    // path's end (until the next destination), +infinity without a path.
    float RemainingDistance() const;
    // The planned corners, from the start position.
    const NavMeshPath& Path() const { return _path; }
    void ResetPath();
    // Moves to the mesh point nearest p and clears the path; false when no
    // mesh lies near p (the agent then is off the mesh).
    bool Warp(const Vector3& p);
    bool IsOnNavMesh() const { return _polyRef != 0; }
    Vector3 Velocity() const;

    void OnEnable() override;
    void OnDisable() override;

    // "Speed", "AngularSpeed", "Acceleration", "Radius", "Height", "UpdateRotation".
    template <class V>
    void Fields(V& v);

private:
    friend class NavigationWorld;

    NavigationWorld& World() const;
    // A position set on the transform from outside since the agent last wrote it.
    bool MovedFromOutside() const;
    void TakeOutsideMove();
    void WritePosition(const Vector3& p);
    void ClearPath();
    bool Plan();
    // One frame of walking; false once the agent no longer walks.
    bool Advance(float dt);

    float _speed = 3.5f;
    float _angularSpeed = 120.0f;
    float _acceleration = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _updateRotation = true;
    bool _isStopped = false;

    // Run-time state, not copied.
    bool _hasDestination = false;
    bool _walking = false;
    Vector3 _destination{0.0f};
    NavMeshPath _path;
    std::vector<std::uint32_t> _corridor; // polygons from start to end
    std::vector<float> _tail;             // length of the corners after corner i
    std::size_t _nextCorner = 0;
    std::size_t _corridorAt = 0;
    float _remaining = std::numeric_limits<float>::infinity();
    float _currentSpeed = 0.0f;
    Vector3 _velocity{0.0f};
    std::uint32_t _polyRef = 0;
    Vector3 _writtenLocal{0.0f};
    bool _registered = false;
};

} // namespace Brackwell::Platform
