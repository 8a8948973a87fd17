/*
 * Registers the test types under the names that content files use, and implements the test
 * components and the temporary content folder. When an installer or a Mover is set up, its hooks
 * append a line to one shared journal, from which the order of installing, injecting and waking
 * can be read.
 */
#include "tests/platform/scene_io/SceneIoTestTypes.hpp"

#include <fstream>
#include <random>

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/IdKindRegistry.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace SceneIoTest {

DOCKMERE_REGISTER(Component, Mover, "Mover");
DOCKMERE_REGISTER(Component, Marker, "Marker");
DOCKMERE_REGISTER(Component, ServiceInstaller, "ServiceInstaller");
DOCKMERE_REGISTER(Record<IConfig>, CashConfig, "CashConfig");
DOCKMERE_REGISTER(Record<IConfig>, SpeedConfig, "SpeedConfig");
DOCKMERE_REGISTER(Record<DataAsset>, Tuning, "Tuning");
DOCKMERE_REGISTER(Record<DataAsset>, Palette, "Palette");
// One class serves two kinds. That is allowed because the names differ, and the kind name is what
// tells their assets apart, as the OfKind rule on Mover's Product does.
DOCKMERE_REGISTER(IdKind, IdAsset, "ProductId");
DOCKMERE_REGISTER(IdKind, IdAsset, "CharacterId");

// The list is made at the first call and then shared by the whole process. Lines pile up until a
// caller clears them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::string_view EnumName(Lane lane) {
    switch (lane) {
    case Lane::Left: return "Left";
    case Lane::Right: return "Right";
    }
    // Reached only for a value that is not a named Lane; the result is then an empty name.
    return {};
}

void ServiceInstaller::InstallBindings(Container& container) {
    Journal().push_back("install " + Label);
    // One instance is bound as itself and under both interfaces, so the journal shows its whole
    // life under a single label.
    container.Bind<LabelService>().ToSelfAnd<IInitializable, IDisposable>().FromInstance(std::make_shared<LabelService>(Label));
}

template <class V>
void Mover::Fields(V& v) {
    v.Field("Speed", Speed, FieldRule::Above(0))
        .Field("Seats", Seats, FieldRule::AtLeast(1))
        .Field("Side", Side)
        .Field("Tint", Tint)
        .Field("Offset", Offset)
        .Field("Waypoints", Waypoints)
        .Field("Limit", Limit)
        .Field("Target", Target)
        .Field("Anchor", Anchor)
        .Field("Product", Product, FieldRule::OfKind("ProductId"))
        .Field("Settings", Settings)
        .Field("Spawn", Spawn);
}

// The body of Fields is seen only in this source file, so instantiations that other files link
// against have to be made here, below the definition.
DOCKMERE_FIELDS(Mover);

void Mover::Construct(Resolver& resolver) {
    // Service stays null if no LabelService is bound, and the journal line then ends after the
    // object's name.
    Service = resolver.TryResolve<LabelService>();
    Journal().push_back("inject " + GetGameObject().Name() + (Service ? " from " + Service->Label : ""));
}

void Mover::Awake() { Journal().push_back("awake " + GetGameObject().Name()); }

TempContent::TempContent() {
    // A random number in the name keeps test runs at the same time out of each other's folder.
    std::random_device device;
    _root = std::filesystem::temp_directory_path() / ("dockmere_content_" + std::to_string(device()));
    std::filesystem::create_directories(_root);
}

TempContent::~TempContent() {
    std::error_code error;
    // The form with an error code does not throw, which matters in a destructor; a folder that
    // cannot be removed is left behind.
    std::filesystem::remove_all(_root, error);
}

void TempContent::WriteJson(const std::string& relative, const nlohmann::json& document) const {
    Write(relative, document.dump(2));
}

void TempContent::Write(const std::string& relative, const std::string& text) const {
    const auto path = _root / relative;
    std::filesystem::create_directories(path.parent_path());
    // An existing file is replaced. The temporary stream closes at the end of the statement, so
    // the text can be read back at once.
    std::ofstream(path) << text;
}

} // namespace SceneIoTest
