// Time per frame of the front end drawing 1,000 shapes offscreen: collecting
// them into a RenderFrame, the 3D pass and the UI pass, finished on the GPU.
// Target: a frame within 16.7 ms (60 frames a second) at 1280x720.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include <SDL2/SDL_opengl.h>

#include "frontend/ImGuiLayer.hpp"
#include "frontend/Renderer.hpp"
#include "frontend/SceneRenderBridge.hpp"
#include "frontend/Window.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/ShapeRenderer.hpp"

namespace {

using namespace Brackwell;

constexpr int ObjectCount = 1000;

// Lays the shapes out 40 to a row, 1.5 apart, which gives 25 rows for 1,000. Object 85 is in
// column 5 of row 2, at x -22.5 and z 3, and is a sphere as 85 % 4 is 1. The row needs the integer
// division i / 40 before the cast to float.
void BuildGrid(Platform::Scene& scene) {
    constexpr Platform::RenderShape shapes[] = {Platform::RenderShape::Box, Platform::RenderShape::Sphere,
                                                Platform::RenderShape::Capsule,
                                                Platform::RenderShape::Cylinder};
    for (int i = 0; i < ObjectCount; ++i) {
        auto& object = scene.CreateObject("Shape");
        object.GetTransform().SetLocalPosition({float(i % 40 - 20) * 1.5f, 0.5f, float(i / 40) * 1.5f});
        object.AddComponent<Platform::ShapeRenderer>(shapes[i % 4],
                                                     glm::vec4(0.2f + 0.6f * float(i % 7) / 7.0f, 0.5f, 0.7f, 1.0f));
    }
}

void BM_DrawThousandShapes(benchmark::State& state, glm::ivec2 size) {
    // The last argument, 0, keeps a driver already set in the environment. It has to come before
    // the window is made, as SDL picks its driver when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Platform::Engine engine;
    engine.RegisterScene("Bench", &BuildGrid);
    engine.LoadStartupScene();
    Frontend::SceneRenderBridge bridge(engine);
    std::unique_ptr<Frontend::Window> window;
    try {
        window = std::make_unique<Frontend::Window>(Frontend::WindowOptions{"bench", size, false, true, false});
    } catch (const std::exception& e) {
        // Without a window the benchmark is reported as skipped with the reason, and the other
        // size still gets its turn.
        state.SkipWithError(e.what());
        return;
    }
    {
        Frontend::Renderer renderer;
        Frontend::ImGuiLayer ui(*window);
        for (auto _ : state) {
            // The engine is not stepped in this loop, so each pass collects and draws the same
            // scene.
            Frontend::RenderFrame frame = bridge.BuildFrame();
            renderer.Draw(frame, window->DrawableSize());
            ui.BeginFrame();
            ui.EndFrame();
            // Waits until the GPU has finished the commands, so the measured time covers the
            // drawing and not just its submission.
            glFinish();
            window->Present();
        }
        // Builds one more frame just to count its items, outside the timed loop.
        state.counters["items"] = double(bridge.BuildFrame().Items.size());
        state.counters["draw_calls"] = double(renderer.LastStats().DrawCalls);
        state.counters["target_ms"] = 1000.0 / 60.0;
    }
}

BENCHMARK_CAPTURE(BM_DrawThousandShapes, 1280x720, glm::ivec2(1280, 720))->Unit(benchmark::kMillisecond);
// A twelfth of the pixels with the same shapes, so comparing the two sizes shows how much of the
// time depends on resolution.
BENCHMARK_CAPTURE(BM_DrawThousandShapes, 320x240, glm::ivec2(320, 240))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
