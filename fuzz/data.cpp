// A data asset file read against the shipped ids and templates.
#include <exception>

#include "fuzz/ContentFixture.hpp"
#include "platform/scene_io/DataAssetLibrary.hpp"
#include "platform/scene_io/JsonFile.hpp"

using namespace Brackwell::Platform;

// The fixture is loaded on the first input and shared by later ones, while the asset library is
// built anew for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& fixture = Brackwell::Fuzz::ContentFixture::Get();
    const LogCapture quiet;
    try {
        nlohmann::json document = JsonFile::Parse(Brackwell::Fuzz::Text(data, size), "data/Fuzz.json");
        DataAssetLibrary assets;
        // Ids and templates are set before Load, so the assets are read with both in place.
        assets.SetIds(&fixture.Library.Ids());
        assets.SetTemplates(&fixture.Library.Templates());
        assets.Load({{"Fuzz", "data/Fuzz.json", std::move(document)}});
    } catch (const std::exception&) {
    }
    return 0;
}
