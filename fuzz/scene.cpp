// A scene file read against the shipped content and loaded, then run for a
// frame. Loading the start-up scene adds a scene beside those already loaded,
// so each input's scene, and whatever it kept or added to the template store,
// is removed afterwards: every input starts from the engine as the shipped
// content left it, and the inputs' scenes do not pile up.
#include <cstddef>
#include <exception>
#include <vector>

#include "fuzz/ContentFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/scene_io/JsonFile.hpp"

using namespace Brackwell::Platform;

namespace {

nlohmann::json Document;

// The roots past the first `keep` of a scene, destroyed at the end of the next frame.
void DestroyRootsAfter(Engine& engine, Scene& scene, std::size_t keep) {
    const std::vector<GameObject*> roots = scene.RootObjects();
    for (std::size_t i = keep; i < roots.size(); ++i) engine.Destroy(*roots[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& fixture = Brackwell::Fuzz::ContentFixture::Get();
    Engine& engine = fixture.Engine;
    static const bool registered = [&] {
        engine.RegisterScene("Fuzz", [&](Scene& scene) {
            fixture.Library.BuildScene(scene, Document, "scenes/Fuzz.json");
        });
        return true;
    }();
    (void)registered;
    // What the shipped content put in the template store; anything after it came from an input.
    static const std::size_t shippedTemplates = engine.TemplateStore().RootCount();
    const LogCapture quiet;
    try {
        Document = JsonFile::Parse(Brackwell::Fuzz::Text(data, size), "scenes/Fuzz.json");
    } catch (const std::exception&) {
        return 0;
    }
    SceneOperation op = engine.LoadStartupScene();
    if (!op.IsFailed()) engine.Step(0.02);
    for (Scene* scene : engine.LoadedScenes()) engine.UnloadScene(*scene);
    DestroyRootsAfter(engine, engine.KeptBucket(), 0);
    DestroyRootsAfter(engine, engine.TemplateStore(), shippedTemplates);
    engine.Step(0.02);
    Document = nlohmann::json();
    return 0;
}
