// A creature's walking: MoveAsync plans a navigation path and completes once
// the agent (content field "Agent") stands at its end. One move at a time: a
// second call while one runs fails with InvalidOperation. Stopping or
// clearing the world object, destroying the component or cancelling the
// caller's token ends the move (OperationCanceled) and drops the agent's path.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/Waits.hpp"
#include "world/objects/WorldObjectComponentBase.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

template <class T>
class CreatureMotion : public WorldObjectComponentBase<T> {
public:
    CreatureMotion() = default;
    // A copy walks its own moves.
    CreatureMotion(const CreatureMotion& other) : WorldObjectComponentBase<T>(other), _agent(other._agent) {}
    ~CreatureMotion() override { CancelMoves(); }

    template <class V>
    void Fields(V& v) {
        v.Field("Agent", _agent, Platform::FieldRule::Required());
    }

    bool IsMoving() const { return _lane->Current != nullptr; }

    // InvalidOperation when a move runs, the agent is gone, or no path leads
    // towards the destination.
    Platform::Task<> MoveAsync(const Platform::Vector3& destination, Platform::CancellationToken token = {}) {
        if (IsMoving()) throw Platform::InvalidOperation("A move is already running");
        Platform::NavMeshAgent* agent = _agent.Get();
        if (!agent) throw Platform::InvalidOperation("The creature has no navigation agent");
        if (!agent->SetDestination(destination)) {
            throw Platform::InvalidOperation("No path leads towards the destination");
        }
        auto move = std::make_shared<Move>();
        move->Cancel = Platform::CancellationTokenSource::CreateLinked({token});
        _lane->Current = move;
        return Walk(move, _lane, _agent);
    }

    void OnDestroy() override { CancelMoves(); }

protected:
    void OnStop() override { CancelMoves(); }
    void OnClear() override { CancelMoves(); }

private:
    struct Move {
        std::unique_ptr<Platform::CancellationTokenSource> Cancel;
    };
    // The move under way, shared with the walks so a finished or cancelled
    // walk touches the agent only while it is still the current one.
    struct Lane {
        std::shared_ptr<Move> Current;
    };

    static bool Arrived(const Platform::NavMeshAgent& agent) {
        return std::isfinite(agent.RemainingDistance()) && agent.RemainingDistance() <= 0.0f;
    }

    // Holds only shared state and a handle, so it outlives the component safely.
    static Platform::Task<> Walk(std::shared_ptr<Move> move, std::shared_ptr<Lane> lane,
                                 Platform::Handle<Platform::NavMeshAgent> agent) {
        struct Done {
            Move* M;
            Lane* L;
            Platform::Handle<Platform::NavMeshAgent>* A;
            ~Done() {
                if (L->Current.get() != M) return;
                L->Current.reset();
                if (M->Cancel->IsCancellationRequested()) {
                    if (auto* a = A->Get()) a->ResetPath();
                }
            }
        };
        Done done{move.get(), lane.get(), &agent};
        const Platform::CancellationToken token = move->Cancel->Token();
        auto wait = Platform::WaitUntil([agent] { return !agent || Arrived(*agent.Get()); }, token);
        co_await wait;
        if (!agent) throw Platform::ObjectDisposed("The creature's navigation agent went during the move");
    }

    // Ends the current move at once: its path goes now, and its walk ends
    // with OperationCanceled at the next resumption.
    void CancelMoves() {
        std::shared_ptr<Move> move = std::move(_lane->Current);
        _lane->Current.reset();
        if (!move) return;
        if (auto* agent = _agent.Get()) agent->ResetPath();
        move->Cancel->Cancel();
    }

    Platform::Handle<Platform::NavMeshAgent> _agent;
    std::shared_ptr<Lane> _lane = std::make_shared<Lane>();
};

} // namespace Brackwell::Dockmere::Gameplay::World
