// The camera brain the unlock cut-scenes wait on: the first brain among the
// roots of the view's own scene (the gameplay scene has one).
#pragma once

#include "platform/cameras/CameraBrain.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace Brackwell::Dockmere::Level {

inline Platform::CameraBrain* FindSceneCameraBrain(const Platform::Component& near) {
    for (Platform::GameObject* root : near.GetGameObject().GetScene().RootObjects()) {
        if (auto* brain = root->GetComponentInChildren<Platform::CameraBrain>()) return brain;
    }
    return nullptr;
}

} // namespace Brackwell::Dockmere::Level
