/*
 * Walks an agent along a planned path over the navigation mesh. SetDestination() runs Plan(),
 * which asks the NavigationWorld for corners and a polygon corridor, then puts the agent on that
 * world's walking list; Advance() takes one frame's step along the corners and returns false to
 * leave the list. WritePosition() remembers what it wrote, so a different local position later
 * means that other code moved the object. SetDestination(), ResetPath() and Advance() check for
 * that before they go on and treat such a move as a Warp().
 */
#include "platform/navigation/NavMeshAgent.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, NavMeshAgent, "NavMeshAgent");

namespace {
constexpr float Infinity = std::numeric_limits<float>::infinity();
}

// Carries over the settings only: the copy starts without a path, a destination or a registration,
// and is not stopped even if the source was.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : ComponentBase(other),
      _speed(other._speed),
      _angularSpeed(other._angularSpeed),
      _acceleration(other._acceleration),
      _radius(other._radius),
      _height(other._height),
      _updateRotation(other._updateRotation) {}

template <class V>
void NavMeshAgent::Fields(V& v) {
    v.Field("Speed", _speed, FieldRule::AtLeast(0))
        .Field("AngularSpeed", _angularSpeed, FieldRule::AtLeast(0))
        .Field("Acceleration", _acceleration, FieldRule::AtLeast(0))
        .Field("Radius", _radius, FieldRule::Above(0))
        .Field("Height", _height, FieldRule::Above(0))
        .Field("UpdateRotation", _updateRotation);
}

DOCKMERE_FIELDS(NavMeshAgent);

NavigationWorld& NavMeshAgent::World() const { return NavigationWorld::Of(GetEngine()); }

void NavMeshAgent::OnEnable() {
    NavigationWorld& world = World();
    world.AddAgent(*this);
    _registered = true;
    Vector3 point;
    _polyRef = world.Nearest(GetTransform().Position(), Vector3(2.0f, 4.0f, 2.0f), point);
    if (_polyRef) {
        WritePosition(point);
    } else {
        // Off the mesh the transform stays where it is, but its position is still recorded, or
        // MovedFromOutside() would report a move nobody made.
        _writtenLocal = GetTransform().LocalPosition();
    }
}

void NavMeshAgent::OnDisable() {
    ClearPath();
    _hasDestination = false;
    if (_registered) World().RemoveAgent(*this);
    _registered = false;
    _walking = false;
    _polyRef = 0;
}

void NavMeshAgent::WritePosition(const Vector3& p) {
    GetTransform().SetPosition(p);
    // Read back rather than computed from p, so rounding under a parent does not upset the exact
    // comparison in MovedFromOutside().
    _writtenLocal = GetTransform().LocalPosition();
}

// Compares local positions, so an agent carried along by a moving parent does not count as moved.
bool NavMeshAgent::MovedFromOutside() const {
    return _registered && GetTransform().LocalPosition() != _writtenLocal;
}

void NavMeshAgent::TakeOutsideMove() {
    if (!MovedFromOutside()) return;
    Warp(GetTransform().Position());
}

// Drops the goal as well as the path. With no polygon nearby the agent is still placed, at p
// itself, and _polyRef is 0.
bool NavMeshAgent::Warp(const Vector3& p) {
    ClearPath();
    _hasDestination = false;
    if (!_registered) {
        GetTransform().SetPosition(p);
        return false;
    }
    Vector3 point;
    _polyRef = World().Nearest(p, Vector3(2.0f, 4.0f, 2.0f), point);
    WritePosition(_polyRef ? point : p);
    return _polyRef != 0;
}

// Leaves _hasDestination and _polyRef alone, because Plan() starts with this call and still needs
// both.
void NavMeshAgent::ClearPath() {
    _path.Clear();
    _corridor.clear();
    _tail.clear();
    _nextCorner = 0;
    _corridorAt = 0;
    _remaining = Infinity;
    _currentSpeed = 0;
    _velocity = Vector3(0.0f);
}

void NavMeshAgent::ResetPath() {
    TakeOutsideMove();
    ClearPath();
    _hasDestination = false;
}

// Advance() returns false for a stopped agent, which takes it off the walking list, so resuming
// has to enter it again, and does so only if there is distance left to walk.
void NavMeshAgent::SetIsStopped(bool stopped) {
    _isStopped = stopped;
    if (stopped) {
        _currentSpeed = 0;
        _velocity = Vector3(0.0f);
    } else if (_registered && _remaining > 0 && _remaining < Infinity) {
        World().StartWalking(*this);
    }
}

bool NavMeshAgent::SetDestination(const Vector3& p) {
    // Has to come before the goal is set: taking an outside move warps, and a warp clears
    // _hasDestination.
    TakeOutsideMove();
    _destination = p;
    _hasDestination = true;
    if (!Plan()) {
        _hasDestination = false;
        return false;
    }
    return true;
}

// Also called by the world after a mesh change; there a failed plan leaves _hasDestination set, so
// the next change tries again.
bool NavMeshAgent::Plan() {
    ClearPath();
    if (!_registered) return false;
    NavigationWorld& world = World();
    if (!world.IsValidRef(_polyRef)) {
        Vector3 point;
        _polyRef = world.Nearest(GetTransform().Position(), Vector3(2.0f, 4.0f, 2.0f), point);
        if (!_polyRef) return false;
        WritePosition(point);
    }
    // Within the agent's radius the mesh's border (shrunk by that radius from
    // walls) counts as the point itself, so places against a wall are reached.
    Vector3 end;
    bool onMesh = true;
    std::uint32_t endRef = world.Nearest(_destination, Vector3(_radius, std::max(_height, 4.0f), _radius), end);
    if (!endRef) {
        onMesh = false;
        // With nothing that close, a box reaching 50 units each way picks a substitute end, and
        // onMesh false makes the path Partial even if that end is reached.
        endRef = world.Nearest(_destination, Vector3(50.0f), end);
        if (!endRef) return false;
    }
    const Vector3 start = GetTransform().Position();
    world.PlanPath(_polyRef, start, endRef, end, onMesh, NavMeshAllAreas, _path, &_corridor);
    if (_path.Status == NavMeshPathStatus::Invalid) return false;

    // Summed from the back: corners at 0, 3 and 7 on a line give tails 7, 4 and 0, so at the start
    // the remaining distance is 3 + 4 = 7.
    _tail.assign(_path.Corners.size(), 0.0f);
    for (std::size_t i = _path.Corners.size(); i-- > 1;) {
        _tail[i - 1] = _tail[i] + glm::distance(_path.Corners[i - 1], _path.Corners[i]);
    }
    _nextCorner = 1;
    _corridorAt = 0;
    const Vector3 here = GetTransform().Position();
    if (_path.Corners.size() <= 1 || (_path.Corners.size() == 2 && glm::distance(here, _path.Corners[1]) == 0.0f)) {
        _remaining = 0;
        _nextCorner = _path.Corners.size();
        return true;
    }
    _remaining = glm::distance(here, _path.Corners[1]) + _tail[1];
    if (_remaining <= 0) {
        _remaining = 0;
        _nextCorner = _path.Corners.size();
        return true;
    }
    world.StartWalking(*this);
    return true;
}

// A const query cannot take the outside move, so it answers as if the path were already cleared.
bool NavMeshAgent::HasPath() const {
    return !MovedFromOutside() && _path.Status != NavMeshPathStatus::Invalid;
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    return MovedFromOutside() ? NavMeshPathStatus::Invalid : _path.Status;
}

float NavMeshAgent::RemainingDistance() const { return MovedFromOutside() ? Infinity : _remaining; }

Vector3 NavMeshAgent::Velocity() const { return _isStopped ? Vector3(0.0f) : _velocity; }

bool NavMeshAgent::Advance(float dt) {
    if (_isStopped || _path.Status == NavMeshPathStatus::Invalid || _nextCorner >= _path.Corners.size()) return false;
    if (MovedFromOutside()) {
        TakeOutsideMove();
        return false;
    }
    NavigationWorld& world = World();
    Transform& transform = GetTransform();
    Vector3 position = transform.Position();

    // With acceleration 8, speed 3.5 and frames of 0.1 the speed runs 0.8, 1.6, 2.4, 3.2, 3.5.
    _currentSpeed = _acceleration > 0 ? std::min(_speed, _currentSpeed + _acceleration * dt) : _speed;
    float step = _currentSpeed * dt;
    Vector3 heading(0.0f);
    // One step can pass several corners: a step of 0.35 with a corner 0.2 away goes on 0.15 toward
    // the next.
    while (step > 0 && _nextCorner < _path.Corners.size()) {
        const Vector3& corner = _path.Corners[_nextCorner];
        const Vector3 toCorner = corner - position;
        const float distance = glm::length(toCorner);
        if (distance > 0) heading = toCorner / distance;
        if (distance <= step) {
            position = corner;
            step -= distance;
            ++_nextCorner;
        } else {
            position += heading * step;
            step = 0;
        }
    }

    const bool arrived = _nextCorner >= _path.Corners.size();
    if (arrived) {
        position = _path.Corners.back();
        _remaining = 0;
        _velocity = Vector3(0.0f);
        _currentSpeed = 0;
        if (!_corridor.empty()) _polyRef = _corridor.back();
    } else {
        // Follow the corridor to the polygon under the new position, for its height.
        const std::size_t last = _corridor.size();
        std::size_t at = _corridorAt;
        bool inside = false;
        // Looks at up to 16 polygons from the current one on and never back; if none holds the
        // position, _corridorAt stays and the height query does its own outline test.
        for (std::size_t look = at; look < last && look < at + 16; ++look) {
            if (world.PolygonContains(_corridor[look], position)) {
                _corridorAt = look;
                inside = true;
                break;
            }
        }
        if (_corridorAt < last) {
            _polyRef = _corridor[_corridorAt];
            position.y = world.HeightAt(_polyRef, position, position.y, inside);
        }
        _remaining = glm::distance(position, _path.Corners[_nextCorner]) + _tail[_nextCorner];
        _velocity = heading * _currentSpeed;
    }
    // Read before the position is written: the rotation does not depend on
    // it, and a read after the write would compose the world values again.
    const Quaternion current = transform.Rotation();
    WritePosition(position);

    if (_updateRotation && heading != Vector3(0.0f)) {
        const Vector3 flat(heading.x, 0.0f, heading.z);
        if (glm::length(flat) > 1e-5f) {
            const Quaternion target = Math::LookRotation(glm::normalize(flat), current);
            const float angle = Math::Angle(current, target);
            // At 120 degrees per second a frame of 0.1 allows 12 degrees, so a target 90 degrees
            // away is approached by 12/90 of the arc.
            const float maxTurn = _angularSpeed * dt;
            if (angle > 0) transform.SetRotation(angle <= maxTurn ? target : Math::Slerp(current, target, maxTurn / angle));
        }
    }
    return !arrived;
}

} // namespace Brackwell::Platform
