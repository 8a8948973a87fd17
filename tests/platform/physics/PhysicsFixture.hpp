// Test helpers: a receiver that journals every trigger report its object
// hears ("Zone.Enter(Ball)"), and an engine fixture with one loaded scene and
// helpers that place colliders and bodies.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ITriggerReceiver.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace Brackwell::Platform::Testing {

using Journal = std::vector<std::string>;

// Turns trigger reports into lines of text that tests can compare in order. ReportLog writes each
// enter or exit as its own object's name plus the other's, then runs an optional callback through
// which a test changes the world in the middle of a report. PhysicsTest owns the engine and the
// journal; its Zone and Ball helpers attach receivers that write there, and the usual round is to
// place objects, call Step, then Take the lines.
class ReportLog : public ComponentBase<ReportLog>, public ITriggerReceiver {
public:
    ReportLog(Journal* journal, bool logStays = false) : _journal(journal), _logStays(logStays) {}

    std::function<void(Collider&)> OnEnterDo, OnExitDo;
    std::function<void()> OnStayDo;

    void OnTriggerEnter(Collider& other) override {
        // Noted before the callback runs, so lines caused by the callback follow this one, and the
        // line stands even if the callback throws.
        Note("Enter(" + other.GetGameObject().Name() + ")");
        if (OnEnterDo) OnEnterDo(other);
    }
    void OnTriggerExit(Collider& other) override {
        Note("Exit(" + other.GetGameObject().Name() + ")");
        if (OnExitDo) OnExitDo(other);
    }
    void OnStepStay() override {
        if (_logStays) Note("Stay");
        if (OnStayDo) OnStayDo();
    }

private:
    void Note(const std::string& what) { _journal->push_back(GetGameObject().Name() + "." + what); }
    // Not owned; the journal has to outlive this receiver.
    Journal* _journal;
    bool _logStays;
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }
    // Callbacks often capture locals of the test body by reference. Those are gone by now, while
    // the engine and its objects live on until the fixture is destroyed, so the callbacks are
    // cleared first.
    void TearDown() override {
        for (Scene* scene : engine.LoadedScenes()) {
            for (GameObject* root : scene->RootObjects()) {
                for (ReportLog* log : root->GetComponentsInChildren<ReportLog>(true)) {
                    log->OnEnterDo = log->OnExitDo = nullptr;
                    log->OnStayDo = nullptr;
                }
            }
        }
    }

    PhysicsWorld& World() { return PhysicsWorld::Of(engine); }

    GameObject& Spawn(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent);
        // Sets the world position, also for an object with a parent.
        o.GetTransform().SetPosition(position);
        return o;
    }
    // A static trigger box with a receiver.
    GameObject& Zone(const std::string& name, const Vector3& position, const Vector3& size = Vector3(2.0f)) {
        GameObject& o = Spawn(name, position);
        o.AddComponent<BoxCollider>(size).SetIsTrigger(true);
        o.AddComponent<ReportLog>(&journal);
        return o;
    }
    // A sphere under a kinematic rigid body, moved by hand, with a receiver.
    GameObject& Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
        GameObject& o = Spawn(name, position);
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        o.AddComponent<SphereCollider>(radius);
        o.AddComponent<ReportLog>(&journal);
        return o;
    }
    void MoveTo(GameObject& o, const Vector3& position) { o.GetTransform().SetPosition(position); }
    void Step() { engine.PhysicsStep(); }
    Journal Take() {
        Journal out = std::move(journal);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        journal.clear();
        return out;
    }

    // Declared before the engine and so destroyed after it: receivers still alive in the engine
    // keep a valid pointer.
    Journal journal;
    Engine engine;
};

} // namespace Brackwell::Platform::Testing
