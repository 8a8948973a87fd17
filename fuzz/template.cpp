// A template file declared and read beside the shipped content; its root is
// destroyed afterwards so the template store does not grow.
#include <exception>

#include "fuzz/ContentFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene_io/JsonFile.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"

using namespace Brackwell::Platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& fixture = Brackwell::Fuzz::ContentFixture::Get();
    const LogCapture quiet;
    nlohmann::json document;
    try {
        document = JsonFile::Parse(Brackwell::Fuzz::Text(data, size), "templates/Fuzz.json");
    } catch (const std::exception&) {
        return 0;
    }
    TemplateLibrary templates(fixture.Engine);
    templates.SetIds(&fixture.Library.Ids());
    templates.SetData(&fixture.Library.Data());
    try {
        templates.Declare("Fuzz", "templates/Fuzz.json", std::move(document));
        templates.ReadDeclared();
    } catch (const std::exception&) {
    }
    if (GameObject* root = fixture.Engine.TemplateStore().FindRoot("Fuzz")) {
        fixture.Engine.Destroy(*root);
    }
    fixture.Engine.Step(0.02);
    return 0;
}
