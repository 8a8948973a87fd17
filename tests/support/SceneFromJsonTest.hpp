// A fixture for content-form tests: builds the start-up scene from a JSON list
// of objects as a scene file would, and gives the load's failure message.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/scene_io/ContentLibrary.hpp"

namespace Brackwell::Testing {

class SceneFromJsonTest : public ::testing::Test {
protected:
    Platform::Engine TheEngine;
    Platform::ContentLibrary Library{"no-content-folder", TheEngine};

    // Loads {"objects": [objects]} as "scenes/Main.json"; the failure message, empty on success.
    std::string LoadObjects(const std::string& objects) {
        const nlohmann::json document = nlohmann::json::parse(R"({"objects": [)" + objects + "]}");
        TheEngine.RegisterScene("Main", [this, document](Platform::Scene& scene) {
            Library.BuildScene(scene, document, "scenes/Main.json");
        });
        Platform::LogCapture quiet;
        Platform::SceneOperation op = TheEngine.LoadStartupScene();
        return op.IsFailed() ? op.Error() : std::string();
    }
    // Loads one object "Thing" with the given components.
    std::string Load(const std::string& components) {
        return LoadObjects(R"({"name": "Thing", "components": [)" + components + "]}");
    }
    Platform::GameObject* Thing() const { return TheEngine.ActiveScene()->FindRoot("Thing"); }
};

} // namespace Brackwell::Testing
