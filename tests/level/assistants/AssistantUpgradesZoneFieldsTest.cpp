// The assistant-upgrades pad's content is refused when read without an
// in-world label: the labels take turns over the pad, so there must be one.
#include <gtest/gtest.h>

#include <string>

#include "level/assistants/AssistantUpgradesZone.hpp"
#include "platform/core/Engine.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/ReadContext.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Level::AssistantUpgradesZone;

// Reads the pad's fields from two pieces of JSON, one with an empty SecondaryViews list and one
// without the field, and expects a ContentError for both. The error text must contain the file
// name given to the ReadContext and the field's name with its component prefix, so that whoever
// edits the content can find the place.
TEST(AssistantUpgradesZoneFieldsTest, APadWithoutAnInWorldLabelIsRefusedNamingFileAndField) {
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    auto& zone = engine.CreateObject("UpgradesZone").AddComponent<AssistantUpgradesZone>();
    for (const char* json : {R"({"SecondaryViews": []})", R"({})"}) {
        ReadContext context("templates/assistants/AreaAAssistants.json");
        const nlohmann::json fields = nlohmann::json::parse(json);
        FieldReader reader(context, fields, "UpgradesZone", "AssistantUpgradesZone.");
        try {
            ReadFieldsOf(zone, reader);
            // Reached only if nothing was thrown. It marks the test failed without ending it, so
            // the second JSON is still tried.
            ADD_FAILURE() << json << " must be refused";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("AreaAAssistants.json"), std::string::npos) << what;
            EXPECT_NE(what.find("AssistantUpgradesZone.SecondaryViews"), std::string::npos) << what;
        }
    }
}

} // namespace
