// Test helpers: a component that writes every hook it receives into a shared
// journal, and an engine fixture with one empty loaded scene.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"

namespace Brackwell::Platform::Testing {

using Journal = std::vector<std::string>;

class Probe : public ComponentBase<Probe> {
public:
    Probe(Journal* journal, std::string label) : _journal(journal), _label(std::move(label)) {}

    // Optional behaviour run inside a hook, after it is journaled.
    std::function<void(Probe&)> OnAwakeDo, OnStartDo, OnUpdateDo, OnDisableDo, OnDestroyDo;

    void Awake() override { Note("Awake", OnAwakeDo); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start", OnStartDo); }
    void OnDisable() override { Note("OnDisable", OnDisableDo); }
    void OnDestroy() override { Note("OnDestroy", OnDestroyDo); }
    void EarlyUpdate() override { Note("EarlyUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update", OnUpdateDo); }
    void LateUpdate() override { Note("LateUpdate"); }
    void EndOfFrame() override { Note("EndOfFrame"); }
    void OnAppPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnAppFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnAppQuit() override { Note("Quit"); }

    const std::string& Label() const { return _label; }

private:
    void Note(const char* hook, const std::function<void(Probe&)>& then = nullptr) {
        _journal->push_back(_label + "." + hook);
        if (then) then(*this);
    }
    Journal* _journal;
    std::string _label;
};

// Keeps only the journal lines of one hook, in order.
inline Journal Only(const Journal& journal, const std::string& hook) {
    Journal out;
    for (auto& line : journal) {
        if (line.size() > hook.size() && line.compare(line.size() - hook.size(), hook.size(), hook) == 0 &&
            line[line.size() - hook.size() - 1] == '.') {
            out.push_back(line);
        }
    }
    return out;
}

// Scene hooks that journal each call.
class RecordingHooks : public ISceneHooks {
public:
    explicit RecordingHooks(Journal* journal) : _journal(journal) {}
    void OnSceneCreated(Scene& s) override { _journal->push_back("hooks.Created(" + s.Name() + ")"); }
    void OnSceneInitialize(Scene& s) override { _journal->push_back("hooks.Initialize(" + s.Name() + ")"); }
    void OnSceneUnloading(Scene& s) override { _journal->push_back("hooks.Unloading(" + s.Name() + ")"); }
    void OnInstantiated(GameObject& copy) override { _journal->push_back("hooks.Instantiated(" + copy.Name() + ")"); }
    void OnProjectDisposing() override { _journal->push_back("hooks.ProjectDisposing"); }

private:
    Journal* _journal;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // Hook behaviours often capture the test's locals; the engine's teardown
    // runs after those are gone, so the behaviours go first.
    void TearDown() override {
        std::vector<Scene*> scenes = engine.LoadedScenes();
        scenes.push_back(&engine.KeptBucket());
        scenes.push_back(&engine.TemplateStore());
        for (Scene* scene : scenes) {
            for (GameObject* root : scene->RootObjects()) {
                for (Probe* p : root->GetComponentsInChildren<Probe>(true)) {
                    p->OnAwakeDo = p->OnStartDo = p->OnUpdateDo = p->OnDisableDo = p->OnDestroyDo = nullptr;
                }
            }
        }
    }

    Probe& AddProbe(GameObject& object, const std::string& label) { return object.AddComponent<Probe>(&journal, label); }
    GameObject& Spawn(const std::string& name, GameObject* parent = nullptr) { return engine.CreateObject(name, parent); }
    void Frame(double dt = 1.0 / 30) { engine.Step(dt); }

    // Before the engine: its teardown still writes to the journal.
    Journal journal;
    Engine engine;
};

} // namespace Brackwell::Platform::Testing
