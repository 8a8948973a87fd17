// The particle system's content form, registered by its own module: what a
// template file sets, and the field a bad value is reported under.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/particles/ParticleSystem.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"

using namespace Brackwell::Platform;

namespace {

// Wraps the fields into a whole template document with one component. The extra pair of braces
// matters: it makes "components" an array that holds one object, where one pair fewer would give
// the object itself.
nlohmann::json Puff(nlohmann::json fields) {
    return {{"components", {{{"type", "ParticleSystem"}, {"fields", std::move(fields)}}}}};
}

class ParticleSystemContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    }

    // Declare only names the template and hands over its document; ReadDeclared is what builds it,
    // so it has to run before Find. The component returned belongs to the template held by the
    // library and is valid only as long as that is.
    ParticleSystem& Read(nlohmann::json fields) {
        templates.Declare("Puff", "templates/Puff.json", Puff(std::move(fields)));
        templates.ReadDeclared();
        return *templates.Find("Puff").Get()->GetComponent<ParticleSystem>();
    }

    Engine engine;
    // Built on the engine, so it must stay declared after it: members are destroyed in reverse
    // order.
    TemplateLibrary templates{engine};
};

TEST_F(ParticleSystemContentTest, TheModuleRegistersTheContentForm) {
    // Nothing in this test registers the component. The entry has to be there already in the
    // built-in registry.
    ASSERT_NE(ComponentRegistry::Builtin().Find("ParticleSystem"), nullptr);
}

TEST_F(ParticleSystemContentTest, TheFileSetsEveryFieldAndLeavesTheRestAtTheirDefaults) {
    // PlayOnAwake and EmissionRate are left out on purpose, to be compared with a fresh system
    // below. The burst has an interval above 0 although it runs for one cycle, because a file with
    // an interval of 0 is refused.
    ParticleSystem& system = Read({{"Duration", 0.8}, {"Looping", false}, {"MaxParticles", 40}, {"StartLifetime", 0.7},
                                   {"StartSpeed", 2.5}, {"Space", "World"}, {"Shape", "Sphere"}, {"ShapeRadius", 0.6},
                                   {"Seed", 7}, {"Bursts", {{{"Time", 0}, {"Count", 24}, {"Cycles", 1}, {"Interval", 0.01}}}}});
    // The defaults are taken from a new system and not written out as numbers, so changing a
    // default does not break this test.
    const ParticleSystem defaults;
    EXPECT_FLOAT_EQ(system.Duration(), 0.8f);
    EXPECT_FALSE(system.Looping());
    EXPECT_EQ(system.PlayOnAwake(), defaults.PlayOnAwake());
    EXPECT_EQ(system.MaxParticles(), 40);
    EXPECT_FLOAT_EQ(system.StartLifetime(), 0.7f);
    EXPECT_FLOAT_EQ(system.StartSpeed(), 2.5f);
    EXPECT_FLOAT_EQ(system.EmissionRate(), defaults.EmissionRate());
    EXPECT_EQ(system.Space(), SimulationSpace::World);
    EXPECT_EQ(system.Shape(), ParticleShape::Sphere);
    EXPECT_EQ(system.Seed(), 7u);
    ASSERT_EQ(system.Bursts().size(), 1u);
    EXPECT_EQ(system.Bursts()[0].Count, 24);
}

TEST_F(ParticleSystemContentTest, ABadValueIsReportedUnderItsField) {
    struct Case {
        nlohmann::json Fields;
        const char* Field;
    } cases[] = {
        {{{"Space", "Sideways"}}, "Space"},
        {{{"Shape", "Cube"}}, "Shape"},
        {{{"Duration", 0}}, "Duration"},
        {{{"MaxParticles", -1}}, "MaxParticles"},
        {{{"Bursts", {{{"Time", 0}, {"Count", 1}, {"Cycles", 1}, {"Interval", 0}}}}}, "Bursts[0].Interval"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fields.dump());
        // A library of its own for each case, so the refused template of one case is not still
        // declared in the next.
        TemplateLibrary fresh{engine};
        fresh.Declare("Puff", "templates/Puff.json", Puff(c.Fields));
        try {
            fresh.ReadDeclared();
            // Reached only when the bad value was accepted; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "read";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "templates/Puff.json");
            // The file must match exactly, but the field may come with a longer path in front, so
            // the expected name is only searched for in it.
            EXPECT_NE(e.Field().find(c.Field), std::string::npos) << e.what();
        }
    }
}

} // namespace
