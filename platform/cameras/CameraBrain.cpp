/*
 * Keeps a list of known virtual cameras with activation stamps and turns it into one output pose
 * per evaluation. Cameras enter the list through NoteActivated or the scan in OnEnable. Evaluate
 * picks the winner, refreshes the active cameras, starts a blend or cuts if the winner changed,
 * advances the blend, and writes the pose to this object's transform and the lens to a GameCamera
 * beside it. The order matters, since blends read the states refreshed just before.
 */
#include "platform/cameras/CameraBrain.hpp"

#include <algorithm>

#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/GameCamera.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, CameraBrain, "CameraBrain");

template <class V>
void CameraBrain::Fields(V& v) {
    v.Field("DefaultBlendTime", _defaultBlend.Time, FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(CameraBrain);

// The hook object is shared with the copy, but the handle from InstallBlendHook removes it from
// the original brain only.
CameraBrain::CameraBrain(const CameraBrain& other)
    : ComponentBase(other), _defaultBlend(other._defaultBlend), _hook(other._hook), _output(other._output) {}

Disposable CameraBrain::InstallBlendHook(BlendHook hook) {
    // An empty hook uninstalls the current one, and the default blend applies again.
    auto installed = hook ? std::make_shared<BlendHook>(std::move(hook)) : nullptr;
    _hook = installed;
    Handle<CameraBrain> self(this);
    std::weak_ptr<BlendHook> weak = installed;
    return Disposable::Create([self, weak] {
        CameraBrain* brain = self.Get();
        // Comparing the shared pointers tells this hook from a later one, so disposing an old
        // handle leaves its replacement installed.
        if (brain && brain->_hook && brain->_hook == weak.lock()) brain->_hook.reset();
    });
}

void CameraBrain::NoteActivated(VirtualCamera& camera) {
    // Enabling a known camera again gives it a newer stamp, which makes it win ties against
    // cameras of equal priority.
    std::uint64_t stamp = ++_activations;
    for (auto& entry : _cameras) {
        if (entry.Camera.Get() == &camera) {
            entry.Activation = stamp;
            return;
        }
    }
    _cameras.push_back({Handle<VirtualCamera>(camera), stamp});
}

// The output starts at the object's own place, so evaluating without any live camera writes back
// the same pose.
void CameraBrain::Awake() {
    _output.Position = GetTransform().Position();
    _output.Rotation = GetTransform().Rotation();
}

void CameraBrain::OnEnable() {
    // Cameras enabled before this brain could not report to it.
    Engine& engine = GetEngine();
    std::vector<Scene*> scenes = engine.LoadedScenes();
    scenes.push_back(&engine.KeptBucket());
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->RootObjects()) {
            for (VirtualCamera* camera : root->GetComponentsInChildren<VirtualCamera>()) {
                // Cameras already listed keep their stamps, so enabling the brain again does not
                // reorder ties.
                bool known = std::any_of(_cameras.begin(), _cameras.end(),
                                         [camera](const Entry& e) { return e.Camera.Get() == camera; });
                if (!known && camera->IsActiveAndEnabled()) _cameras.push_back({Handle<VirtualCamera>(camera), ++_activations});
            }
        }
    }
}

void CameraBrain::LateUpdate() { Evaluate(GetEngine().GetTime().DeltaTime()); }

VirtualCamera* CameraBrain::PickLive() {
    // Dropping dead entries first lets the loop below use each camera without a null check.
    std::erase_if(_cameras, [](const Entry& e) { return !e.Camera.IsAlive(); });
    VirtualCamera* best = nullptr;
    std::uint64_t bestActivation = 0;
    for (auto& entry : _cameras) {
        VirtualCamera* camera = entry.Camera.Get();
        if (!camera->IsActiveAndEnabled()) continue;
        // With priorities 10, 20 and 20 and stamps 5, 3 and 4, the third camera wins: priority
        // decides first, then the larger stamp.
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && entry.Activation > bestActivation)) {
            best = camera;
            bestActivation = entry.Activation;
        }
    }
    return best;
}

CameraBlendDefinition CameraBrain::BlendFor(VirtualCamera* from, VirtualCamera& to) {
    if (!_hook) return _defaultBlend;
    // Held locally: the hook may reinstall or remove itself.
    auto hook = _hook;
    return (*hook)(from, to, _defaultBlend);
}

void CameraBrain::Evaluate(float deltaTime) {
    VirtualCamera* best = PickLive();
    // All active cameras are refreshed, not just the winner, because a blend may still be reading
    // the others.
    for (auto& entry : _cameras) {
        if (VirtualCamera* camera = entry.Camera.Get(); camera && camera->IsActiveAndEnabled()) camera->UpdateState();
    }

    VirtualCamera* previous = _live.Get();
    // Told apart from a null previous: a live camera that has since been destroyed still allows a
    // blend, started from the last output.
    bool hadLive = _live.IsSet();
    // When no camera is active, the old live camera stays recorded and a running blend carries on.
    if (best && best != previous) {
        // The very first live camera is taken as it is: there is nothing to blend from.
        CameraBlendDefinition definition = hadLive ? BlendFor(previous, *best) : CameraBlendDefinition{};
        if (!hadLive || definition.IsCut()) {
            _blend.reset();
        } else if (_blend) {
            // The running blend becomes the starting side of the new one, so the picture does not
            // jump when the target changes midway.
            _blend = std::make_shared<CameraBlend>(_blend, *best, std::move(definition));
        } else {
            _blend = std::make_shared<CameraBlend>(previous, previous ? previous->State() : _output, *best,
                                                   std::move(definition));
        }
        _live = Handle<VirtualCamera>(best);
    }

    if (_blend) {
        // A blend created above already receives this frame's time.
        _blend->Advance(deltaTime);
        if (_blend->IsComplete()) _blend.reset();
    }

    // With neither a blend nor an active live camera, the last output is held.
    if (_blend) {
        _output = _blend->Evaluate();
    } else if (VirtualCamera* live = _live.Get(); live && live->IsActiveAndEnabled()) {
        _output = live->State();
    }
    GetTransform().SetPosition(_output.Position);
    GetTransform().SetRotation(_output.Rotation);
    // The lens goes to the game camera as well, so what it shows (and the
    // rays of taps through it) is what the live camera sees. Without a live
    // camera or a blend the output lens is only the default one.
    if (_live.IsAlive() || _blend) {
        if (auto* camera = GetGameObject().GetComponent<GameCamera>()) {
            camera->SetVerticalFovDegrees(_output.Lens.FieldOfView);
            camera->SetNear(_output.Lens.NearClipPlane);
            camera->SetFar(_output.Lens.FarClipPlane);
        }
    }
}

} // namespace Brackwell::Platform
