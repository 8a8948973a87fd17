// A scene file read against the shipped content and loaded, then run for a
// frame, replacing the scene of the previous input.
#include <exception>

#include "fuzz/ContentFixture.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/scene_io/JsonFile.hpp"

using namespace Brackwell::Platform;

namespace {

nlohmann::json Document;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& fixture = Brackwell::Fuzz::ContentFixture::Get();
    static const bool registered = [&] {
        fixture.Engine.RegisterScene("Fuzz", [&](Scene& scene) {
            fixture.Library.BuildScene(scene, Document, "scenes/Fuzz.json");
        });
        return true;
    }();
    (void)registered;
    const LogCapture quiet;
    try {
        Document = JsonFile::Parse(Brackwell::Fuzz::Text(data, size), "scenes/Fuzz.json");
    } catch (const std::exception&) {
        return 0;
    }
    SceneOperation op = fixture.Engine.LoadStartupScene();
    if (!op.IsFailed()) fixture.Engine.Step(0.02);
    return 0;
}
