// Component, record, data and id types the content tests load, and a
// throw-away content folder to write their files into.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentBase.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/IInitializable.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/di/IInstaller.hpp"
#include "platform/core/Color.hpp"
#include "platform/scene_io/DataAsset.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/IdAsset.hpp"
#include "platform/scene_io/TemplateRef.hpp"

namespace SceneIoTest {

using namespace Brackwell::Platform;

// What the test components and services did, in order.
std::vector<std::string>& Journal();

// A new value also needs a case in EnumName, or its name comes out empty.
enum class Lane { Left, Right };
std::string_view EnumName(Lane lane);

class IConfig {
public:
    // Besides allowing deletion through the base, this makes the type polymorphic, which the
    // tests' dynamic_cast to the concrete configs needs.
    virtual ~IConfig() = default;
};
struct CashConfig : IConfig {
    // The value kept when the file leaves the field out. Zero is allowed, a negative amount is
    // refused.
    int Amount = 0;
    template <class V>
    void Fields(V& v) { v.Field("Amount", Amount, FieldRule::AtLeast(0)); }
};
struct SpeedConfig : IConfig {
    // Unlike Amount, this must be strictly above 0, so the default is 1.
    float Speed = 1;
    template <class V>
    void Fields(V& v) { v.Field("Speed", Speed, FieldRule::Above(0)); }
};

// Covers the harder kinds of field in one asset: a list of mixed types, a reference to another
// asset and a reference to a template.
struct Tuning : DataAsset {
    // The default is also the smallest value the rule in Fields accepts.
    int Multiplier = 1;
    std::vector<std::shared_ptr<IConfig>> Configs;
    // Points to the library's own asset and not to a copy, hence const. It is null if the field is
    // left out.
    std::shared_ptr<const Tuning> Fallback;
    TemplateRef Spawn;
    template <class V>
    void Fields(V& v) {
        v.Field("Multiplier", Multiplier, FieldRule::AtLeast(1))
            .Field("Configs", Configs)
            .Field("Fallback", Fallback)
            .Field("Spawn", Spawn);
    }
};
struct Palette : DataAsset {
    Color Main;
    template <class V>
    void Fields(V& v) { v.Field("Main", Main); }
};

// A service each test installer binds; it journals its lifecycle with its label.
class LabelService : public IInitializable, public IDisposable {
public:
    explicit LabelService(std::string label) : Label(std::move(label)) {}
    void Initialize() override { Journal().push_back("init " + Label); }
    void Dispose() override { Journal().push_back("dispose " + Label); }
    std::string Label;
};

class ServiceInstaller : public ComponentBase<ServiceInstaller>, public IInstaller {
public:
    // Label goes through Required and not Field, since the service and its journal lines are told
    // apart by it.
    template <class V>
    void Fields(V& v) { v.Required("Label", Label); }
    void InstallBindings(Container& container) override;
    std::string Label;
};

class Mover : public ComponentBase<Mover>, public IInjectable {
public:
    template <class V>
    void Fields(V& v);
    void Construct(Resolver& resolver) override;
    void Awake() override;

    float Speed = 1;
    int Seats = 1;
    Lane Side = Lane::Left;
    Color Tint;
    Vector3 Offset{0.0f};
    std::vector<Vector3> Waypoints;
    // An optional keeps "not set" apart from a limit of 0.
    std::optional<int> Limit;
    Handle<Mover> Target;
    Handle<GameObject> Anchor;
    std::shared_ptr<const IdAsset> Product;
    std::shared_ptr<const Tuning> Settings;
    TemplateRef Spawn;
    // Not listed in Fields, so content files cannot set it. Construct fills it from the container,
    // and it may be null.
    std::shared_ptr<LabelService> Service;
};

// A component with no fields of its own.
class Marker : public ComponentBase<Marker> {};

// A content folder under the system temp folder, removed afterwards.
class TempContent {
public:
    // Creates the folder on disk; the destructor deletes it with everything in it, so paths into
    // it must not be used after this object is gone.
    TempContent();
    ~TempContent();
    // Two copies would share one folder, and the first to be destroyed would delete it under the
    // other.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    void WriteJson(const std::string& relative, const nlohmann::json& document) const;
    // Missing parent folders are created. The path has to be relative: joining an absolute path to
    // the root would discard the root and write outside the folder.
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path _root;
};

} // namespace SceneIoTest
