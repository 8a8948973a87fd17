// The water: the generated grid, the wave heights, and the service placed by
// its installer from a small scene fixture, whose view's tiles follow the
// waves frame by frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Container.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/scene_io/JsonFile.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"
#include "world/environment/WaterGridMesh.hpp"
#include "world/environment/WaterInstaller.hpp"
#include "world/environment/WaveSampler.hpp"
#include "world/environment/WavesService.hpp"
#include "world/environment/WavesView.hpp"

namespace Brackwell::Dockmere {
namespace {

using namespace Platform;
using ::testing::ElementsAre;

// Checks the mesh generator and the wave formula directly as plain values, then drives the service
// through a container and an engine rebuilt for each test. The fixture loads two templates,
// instantiates the scene one and lets the installer inside it bind the service; a view exists only
// after Init. From then on engine steps move the tiles. The service tests compare tile heights
// with the service's own GetWaveHeight, so the formula itself is pinned only by the sampler test.
constexpr float Pi = std::numbers::pi_v<float>;

// The counts come from (2+1)·(1+1) = 6 vertices and two triangles for each of the 2 cells, so 12
// indices.
TEST(WaterGridMeshTest, ATwoByOneGridHasSixVerticesAndFourTriangles) {
    const auto mesh = WaterGridMesh::Generate(2, 1, "Water");
    EXPECT_EQ(mesh.Name, "Water");
    ASSERT_EQ(mesh.Vertices.size(), 6u);
    // With 3 vertices to a row, the cell at vertex v uses v, v+3, v+1 and then v+1, v+3, v+4. For
    // v = 0 the first edge runs along +z and the second along +x, and z × x points up, so swapping
    // two indices would turn the face down.
    EXPECT_THAT(mesh.Indices, ElementsAre(0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5));
    // Row by row along z, one unit apart; texture coordinates span the grid.
    const Vector3 positions[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}};
    // u is x / 2 and v is z / 1, so the middle column lands on 0.5 and the far edges on exactly 1.
    const Vector2 uvs[] = {{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}, {0.5f, 1}, {1, 1}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(mesh.Vertices[i], positions[i]) << i;
        EXPECT_EQ(mesh.Uvs[i], uvs[i]) << i;
        // The tangent follows +x, where u grows. Normal × tangent gives -z, and the w of -1 flips
        // it to +z, where v grows.
        EXPECT_EQ(mesh.Tangents[i], glm::vec4(1, 0, 0, -1)) << i;
        EXPECT_NEAR(mesh.Normals[i].y, 1.0f, 1e-6f) << "triangles wind to face up, " << i;
    }
    EXPECT_EQ(mesh.BoundsMin, Vector3(0, 0, 0));
    EXPECT_EQ(mesh.BoundsMax, Vector3(2, 0, 1));
}

TEST(WaterGridMeshTest, CountsFollowTheSizeAndAnEmptySizeIsRefused) {
    struct Case {
        int x, z;
        std::size_t vertices, indices;
    };
    // 3x2 and 1x5 both have 12 vertices but 6 and 5 cells, so their 36 and 30 indices show that
    // the two counts are computed separately. The largest case is 41·31 = 1271 vertices and 6·1200
    // = 7200 indices.
    for (const Case c : {Case{1, 1, 4, 6}, Case{3, 2, 12, 36}, Case{1, 5, 12, 30}, Case{40, 30, 1271, 7200}}) {
        const auto mesh = WaterGridMesh::Generate(c.x, c.z, "W");
        EXPECT_EQ(mesh.Vertices.size(), c.vertices) << c.x << "x" << c.z;
        EXPECT_EQ(mesh.Uvs.size(), c.vertices);
        EXPECT_EQ(mesh.Normals.size(), c.vertices);
        EXPECT_EQ(mesh.Indices.size(), c.indices);
        // The last vertex is the corner farthest from the origin, which holds only while the grid
        // starts at zero and is not centred.
        EXPECT_EQ(mesh.Vertices.back(), Vector3(c.x, 0, c.z));
        EXPECT_EQ(mesh.Uvs.back(), Vector2(1, 1));
        // An assertion rather than an expectation: the test stops at the first bad index instead
        // of reporting up to thousands of them.
        for (int index : mesh.Indices) ASSERT_LT(index, static_cast<int>(c.vertices));
    }
    EXPECT_THROW(WaterGridMesh::Generate(0, 2, "W"), ArgumentOutOfRange);
    EXPECT_THROW(WaterGridMesh::Generate(2, -1, "W"), ArgumentOutOfRange);
}

TEST(WaveSamplerTest, HeightsOnATable) {
    // H = Height · HeightScale = 1; t = game time · Speed.
    const WaveSampler one{1.0f, 0.5f, 2.0f, 2.0f, 1};
    struct Case {
        float x, z;
        double time;
        float height;
    };
    // The height is sin(x + 2t) + sin(z + 2t) with these parameters. At x = Pi/2, z = 0, t = Pi/2
    // that is sin(3Pi/2) + sin(Pi) = -1 + 0; at the origin with t = Pi/4 both sines are 1 and give
    // 2.
    for (const Case c : {Case{0, 0, 0, 0}, Case{Pi / 2, 0, 0, 1}, Case{Pi / 2, Pi / 2, 0, 2}, Case{0, 0, Pi / 4, 2},
                         Case{Pi / 2, 0, Pi / 2, -1}, Case{-Pi / 2, Pi, 0, -1}}) {
        // The tolerance is needed because a float Pi is not exact, so sin(Pi) comes out close to
        // zero and not equal to it.
        EXPECT_NEAR(one.HeightAt(c.x, c.z, c.time), c.height, 1e-5f) << c.x << "," << c.z << " @" << c.time;
    }
    EXPECT_NEAR(one.HeightAt(Vector3(Pi / 2, 7, 0), 0), 1.0f, 1e-5f) << "the height does not depend on y";

    // Several sines: each axis averages its sines, spread by the offset tables.
    for (int n : {2, 4, 8}) {
        const WaveSampler many{0.7f, 0.5f, 1.3f, 3.0f, n};
        const float x = 2.5f, z = -1.25f;
        const double time = 4.0;
        double sx = 0, sz = 0;
        // The sum is redone in double from the sampler's own offset tables, so this checks how the
        // offsets enter the phase and not which values they hold.
        for (int k = 0; k < n; ++k) {
            sx += std::sin(x * 0.7 * WaveSampler::PositionOffsetsX[k] + time * 1.3 * WaveSampler::PhaseOffsetsX[k]);
            sz += std::sin(z * 0.7 * WaveSampler::PositionOffsetsZ[k] + time * 1.3 * WaveSampler::PhaseOffsetsZ[k]);
        }
        // 1.5 is Height · HeightScale = 0.5 · 3. Dividing each axis by n keeps the bound at 2 ·
        // 1.5 = 3 however many sines are summed.
        EXPECT_NEAR(many.HeightAt(x, z, time), 1.5 * (sx / n + sz / n), 1e-4) << n << " sines";
        // px serves as position and as time, so the bound is also tried at negative times.
        for (float px = -20; px <= 20; px += 1.7f) {
            ASSERT_LE(std::abs(many.HeightAt(px, px * 0.3f, px)), 3.0f + 1e-4f) << "at most 2·H";
        }
    }
    // A count outside 1, 2, 4 and 8 gives a flat surface and no exception. With one sine this
    // point would give 2 · sin(Pi/2 + 2), about -0.83, so a zero here cannot be a chance crossing.
    for (int n : {0, 3, 5, 16, -1}) {
        // The extra parentheses keep the commas inside the braces from being read as macro
        // argument separators.
        EXPECT_EQ((WaveSampler{1.0f, 0.5f, 2.0f, 2.0f, n}.HeightAt(Pi / 2, Pi / 2, 1)), 0.0f) << n << " sines: flat";
    }
}

// The build has to define the macro as a string literal; the fixtures are read from the source
// tree.
const std::filesystem::path Fixtures = std::filesystem::path(DOCKMERE_SOURCE_DIR) / "tests/world/environment";

class WavesServiceTest : public ::testing::Test {
protected:
    // The order matters: a scene is loaded first, then the templates are read, then the scene
    // template is instantiated, and only then can its installer be handed to the container.
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // Both templates are declared before either is read. A missing or malformed fixture stops
        // the setup here, before Find is reached.
        ASSERT_NO_THROW({
            for (const char* name : {"Water", "WaterScene"}) {
                const auto path = Fixtures / (std::string(name) + ".json");
                templates.Declare(name, path.filename().string(), JsonFile::Load(path, path.filename().string()));
            }
            templates.ReadDeclared();
        });
        scene = &templates.Find("WaterScene").Instantiate();
        container = Container::CreateRoot();
        // Bindings are installed before Build, and the tests resolve only after it.
        container->Install(*scene->GetComponent<WaterInstaller>());
        container->Build();
    }
    // One test disposes the container itself, so Dispose has to tolerate a second call.
    void TearDown() override { container->Dispose(); }

    GameObject& Harbour() { return *scene->FindChild("Harbour"); }

    Engine engine;
    // Built from the engine, so it must be declared after it; members are destroyed in reverse
    // order, which lets the library go first.
    TemplateLibrary templates{engine};
    GameObject* scene = nullptr;
    std::shared_ptr<Container> container;
};

TEST_F(WavesServiceTest, InitPlacesTheViewWithItsGridAndATriggerOverIt) {
    auto service = container->Resolve<WavesService>();
    // The cast to void drops the type without adjusting the address. Equality therefore needs one
    // shared instance and also the interface to sit at the start of WavesService.
    EXPECT_EQ(std::static_pointer_cast<void>(container->Resolve<IWavesService>()), std::static_pointer_cast<void>(service))
        << "one service as itself and its interface";
    // Resolving the service places nothing in the scene; that is left to Init.
    EXPECT_EQ(service->View(), nullptr);
    service->Init();
    WavesView* view = service->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGameObject().Parent(), &Harbour());
    EXPECT_EQ(service->GetWaterPosition(), Vector3(10, 0, -5));

    const WaterGridMesh* mesh = view->Mesh();
    ASSERT_NE(mesh, nullptr);
    // 12 vertices and 36 indices match a 3x2 grid, (3+1)·(2+1) and 6·6, the same size the trigger
    // takes below.
    EXPECT_EQ(mesh->Vertices.size(), 12u);
    EXPECT_EQ(mesh->Indices.size(), 36u);
    EXPECT_EQ(mesh->Name, view->GetGameObject().Name());

    auto* box = view->GetGameObject().GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), Vector3(3, 0, 2));
    // The mesh starts at the view's origin and not around it, so the box has to be shifted by half
    // its size, 3/2 and 2/2, to cover it.
    EXPECT_EQ(box->Center(), Vector3(1.5f, 0, 1));

    // The view's wave parameters and the installer's scale and count.
    const WaveSampler& s = service->Sampler();
    EXPECT_FLOAT_EQ(s.Frequency, 0.8f);
    EXPECT_FLOAT_EQ(s.Height, 0.25f);
    EXPECT_FLOAT_EQ(s.Speed, 1.5f);
    // Each axis swings by Height · HeightScale = 0.25 · 2 = 0.5, so the sampled height stays
    // within 1 of zero.
    EXPECT_FLOAT_EQ(s.HeightScale, 2.0f);
    EXPECT_EQ(s.SineCount, 4);

    EXPECT_THROW(service->Init(), InvalidOperation) << "the water is placed once";
    // Run throws even after a successful Init; the tiles move through engine steps without it.
    EXPECT_THROW(service->Run(), NotImplemented);
}

TEST_F(WavesServiceTest, TheTilesFollowTheWavesEachFrameUntilDisposed) {
    auto service = container->Resolve<WavesService>();
    service->Init();
    WavesView& view = *service->View();
    // Asserted because the test later indexes tiles 0 and 5 directly.
    ASSERT_EQ(view.TileCount(), 6u) << "one tile per cell of a small grid";

    auto tiles = view.GetGameObject().Children();
    ASSERT_EQ(tiles.size(), 6u);
    // Collects world heights in a fixed tile order, so two snapshots can be compared as whole
    // vectors.
    auto heights = [&] {
        std::vector<float> out;
        for (GameObject* tile : tiles) out.push_back(tile->GetTransform().Position().y);
        return out;
    };
    for (int frame = 0; frame < 3; ++frame) {
        const auto before = heights();
        engine.Step(0.1);
        const auto after = heights();
        EXPECT_NE(before, after) << "the water moves, frame " << frame;
        for (GameObject* tile : tiles) {
            const Vector3 p = tile->GetTransform().Position();
            // Game time stands still between steps, so the service can be asked again after the
            // step and still answer for the moment the tile was placed.
            EXPECT_NEAR(p.y, service->GetWaveHeight(p), 1e-5f) << "each tile sits on the wave at its centre";
            EXPECT_EQ(service->GetPositionOnWater(Vector3(p.x, 40, p.z)), Vector3(p.x, service->GetWaveHeight(p), p.z));
            ASSERT_NE(tile->GetComponent<ShapeRenderer>(), nullptr);
        }
    }
    // A tile sits at the centre of its cell, half a unit in from the grid's corner.
    EXPECT_EQ(tiles[0]->GetTransform().LocalPosition().x, 0.5f);
    // The last of the six is column 2, row 1 of the 3x2 grid, so its centre is at z = 1 + 0.5.
    EXPECT_EQ(tiles[5]->GetTransform().LocalPosition().z, 1.5f);

    // Turned off the world's axes, a column no longer shares one world x:
    // each tile is still on the wave at its own centre.
    Harbour().GetTransform().SetLocalEulerAngles({0, 30, 0});
    // The turn alone moves the tile centres to other world positions; the step is what gives them
    // the heights that belong there.
    engine.Step(0.1);
    for (GameObject* tile : tiles) {
        const Vector3 p = tile->GetTransform().Position();
        EXPECT_NEAR(p.y, service->GetWaveHeight(p), 1e-5f) << "a turned view, tile at " << p.x << "," << p.z;
    }

    // The tiles are read after this, so disposing the service must leave their objects in the
    // scene.
    container->Dispose();
    const auto frozen = heights();
    engine.Step(0.1);
    EXPECT_EQ(heights(), frozen) << "a disposed service leaves the water still";
}

// The water keeps moving the tiles it still has when one of them is
// destroyed from outside, frames before and after the object is freed, and
// whatever else comes and goes in the scene meanwhile.
TEST_F(WavesServiceTest, ATileDestroyedFromOutsideIsLeftOutAndTheOthersKeepMoving) {
    auto service = container->Resolve<WavesService>();
    service->Init();
    WavesView& view = *service->View();
    engine.Step(0.1);
    // A copy of the child list, so erasing from it below does not touch the view.
    std::vector<GameObject*> tiles = view.GetGameObject().Children();
    ASSERT_EQ(tiles.size(), 6u);

    Destroy(*tiles[2]);
    // The pointer is dropped before the next step, since the destroyed object may be freed during
    // it.
    tiles.erase(tiles.begin() + 2);
    for (int frame = 0; frame < 4; ++frame) {
        // Another object comes and goes between the frames.
        if (frame == 1) Destroy(engine.CreateObject("Passer-by"));
        engine.Step(0.1);
        EXPECT_EQ(view.GetGameObject().ChildCount(), 5u) << "frame " << frame;
        for (GameObject* tile : tiles) {
            const Vector3 p = tile->GetTransform().Position();
            EXPECT_NEAR(p.y, service->GetWaveHeight(p), 1e-5f) << "frame " << frame << ", tile at " << p.x << "," << p.z;
        }
    }
    // TileCount is not a count of living tiles; ChildCount is the one that falls to 5.
    EXPECT_EQ(view.TileCount(), 6u) << "the view still counts the tiles it made";
}

TEST_F(WavesServiceTest, AWideGridIsShownWithCappedTilesAndAPlainViewGetsNoGrid) {
    // A second installer, configured in code instead of from the fixture file, with a container of
    // its own.
    auto& wide = engine.CreateObject("Wide").AddComponent<WaterInstaller>();
    WavesServiceArgs args;
    args.Template = templates.Find("Water");
    args.Root = Handle<GameObject>(&Harbour());
    args.Size = {100, 60};
    SetField(wide, "Args", args);
    auto wideContainer = Container::CreateRoot();
    wideContainer->Install(wide);
    wideContainer->Build();
    auto service = wideContainer->Resolve<WavesService>();
    service->Init();
    // The cap does not reach the mesh: all 100x60 cells are generated, with 6161 vertices.
    EXPECT_EQ(service->View()->Mesh()->Vertices.size(), 101u * 61u);
    // Both sides exceed 24, so each is cut to 24 and 576 tiles stand in for 6000 cells.
    EXPECT_EQ(service->View()->TileCount(), 24u * 24u);
    // TearDown disposes only the fixture's container, so this one has to be ended here.
    wideContainer->Dispose();

    GameObject& plainTemplate = engine.CreateTemplate("PlainWater");
    SetField(plainTemplate.AddComponent<WavesView>(), "ShouldGenerateMesh", false);
    WavesServiceArgs plainArgs;
    plainArgs.Template = TemplateRef("PlainWater", plainTemplate);
    plainArgs.Root = Handle<GameObject>(&Harbour());
    // Built straight from its arguments with no container, which shows that Init needs nothing
    // else.
    WavesService plain(plainArgs);
    plain.Init();
    ASSERT_NE(plain.View(), nullptr);
    // The view is still placed, but without a mesh there are no tiles and no trigger to size from
    // it.
    EXPECT_EQ(plain.View()->Mesh(), nullptr);
    EXPECT_EQ(plain.View()->TileCount(), 0u);
    EXPECT_EQ(plain.View()->GetGameObject().GetComponent<BoxCollider>(), nullptr);
}

TEST_F(WavesServiceTest, MissingPartsFailAtInit) {
    WavesServiceArgs noRoot;
    noRoot.Template = templates.Find("Water");
    // The template is a valid one, so the empty Root is what raises the exception.
    EXPECT_THROW(WavesService(noRoot).Init(), ArgumentNull);

    GameObject& bare = engine.CreateTemplate("Bare");
    WavesServiceArgs noView;
    noView.Template = TemplateRef("Bare", bare);
    noView.Root = Handle<GameObject>(&Harbour());
    // Here Root is set and the template resolves, but it carries no WavesView; this is reported
    // with the same exception type as a missing Root.
    EXPECT_THROW(WavesService(noView).Init(), ArgumentNull);
}

} // namespace
} // namespace Brackwell::Dockmere
