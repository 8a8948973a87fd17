/*
 * Checks which scope answers a lookup when containers are nested, and when a container accepts
 * bindings and lookups at all. Small types make the answer readable: a Plugin gives its number as
 * a name, UsesLabel copies the text of the Label it received, and NeedsContainer keeps the
 * container that built it. The first three tests bind, build and then ask from parent or child;
 * the last two also ask before Build and expect InvalidOperation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/di/DiTestTypes.hpp"
#include "platform/core/Exceptions.hpp"

using namespace Brackwell::Platform;
using namespace DiTest;

namespace {

class IPlugin {
public:
    virtual ~IPlugin() = default;
    virtual std::string Name() const = 0;
};
template <int N>
class Plugin : public IPlugin {
public:
    std::string Name() const override { return "p" + std::to_string(N); }
};

struct Label {
    std::string Text;
};
class UsesLabel {
public:
    DOCKMERE_INJECT(UsesLabel, std::shared_ptr<Label>)
    explicit UsesLabel(std::shared_ptr<Label> label) : Text(label->Text) {}
    std::string Text;
};

class NeedsContainer {
public:
    DOCKMERE_INJECT(NeedsContainer, std::shared_ptr<Container>)
    explicit NeedsContainer(std::shared_ptr<Container> scope) : Scope(std::move(scope)) {}
    std::shared_ptr<Container> Scope;
};

std::vector<std::string> Names(const std::vector<std::shared_ptr<IPlugin>>& plugins) {
    std::vector<std::string> names;
    for (const auto& p : plugins) names.push_back(p->Name());
    return names;
}

class RecordingInstaller : public IInstaller {
public:
    RecordingInstaller(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void InstallBindings(Container& container) override {
        _log.push_back(_name);
        if (_name == "eager") container.Resolve<Label>();
    }

private:
    std::string _name;
    std::vector<std::string>& _log;
};

} // namespace

TEST(ContainerScope, ResolveAllListsAncestorsFirstThenEachScopeInBindingOrder) {
    auto root = Container::CreateRoot();
    // The numbers are bound out of sequence, so a list sorted by name would not pass: p2, p1 come
    // from the root, then p4, p3 from the scene.
    root->Bind<Plugin<2>>().To<IPlugin>();
    root->Bind<Plugin<1>>().To<IPlugin>();
    root->Build();
    auto scene = root->CreateChild();
    scene->Bind<Plugin<4>>().To<IPlugin>();
    scene->Bind<Plugin<3>>().To<IPlugin>();
    scene->Build();
    auto area = scene->CreateChild();
    area->Bind<Plugin<5>>().To<IPlugin>();
    area->Build();

    // Making the child's first keeps the order a matter of binding, not creation.
    area->Resolve<IPlugin>();
    EXPECT_EQ(Names(area->ResolveAll<IPlugin>()), (std::vector<std::string>{"p2", "p1", "p4", "p3", "p5"}));
    EXPECT_EQ(Names(scene->ResolveAll<IPlugin>()), (std::vector<std::string>{"p2", "p1", "p4", "p3"}));
    // A type with no binding gives an empty list here, where Resolve would throw.
    EXPECT_TRUE(area->ResolveAll<Label>().empty());
    root->Dispose();
}

TEST(ContainerScope, LookupsFallBackToTheParentAndAChildBindingShadowsIt) {
    auto root = Container::CreateRoot();
    root->Bind<Label>().ToSelf().FromInstance(std::make_shared<Label>(Label{"project"}));
    root->Bind<UsesLabel>().ToSelf();
    root->Bind<Plugin<1>>().To<IPlugin>();
    root->Build();
    auto scene = root->CreateChild();
    scene->Bind<Label>().ToSelf().FromInstance(std::make_shared<Label>(Label{"scene"}));
    scene->Bind<Plugin<2>>().To<IPlugin>();
    scene->Build();

    // Both scopes bind IPlugin; the nearer one wins, and the parent's binding does not count as a
    // second candidate.
    EXPECT_EQ(scene->Resolve<IPlugin>()->Name(), "p2");
    EXPECT_EQ(root->Resolve<IPlugin>()->Name(), "p1");
    EXPECT_EQ(scene->Resolve<Label>()->Text, "scene");
    // A project single takes its collaborators from the project scope, even
    // when a scene asks for it first.
    EXPECT_EQ(scene->Resolve<UsesLabel>()->Text, "project");
    // Instantiate builds a fresh object with the calling scope as its source, so the scene's Label
    // is used although UsesLabel is bound in the root.
    EXPECT_EQ(scene->Instantiate<UsesLabel>()->Text, "scene");
    EXPECT_EQ(root->Resolve<UsesLabel>(), scene->Resolve<UsesLabel>());
}

TEST(ContainerScope, TheContainerIsInjectableAsTheScopeThatBuilds) {
    auto root = Container::CreateRoot();
    root->Bind<NeedsContainer>().ToSelf();
    root->Build();
    auto scene = root->CreateChild();
    scene->Build();

    EXPECT_EQ(scene->Resolve<Container>(), scene);
    EXPECT_EQ(scene->Resolve<Resolver>().get(), static_cast<Resolver*>(scene.get()));
    EXPECT_EQ(scene->Resolve<NeedsContainer>()->Scope, root) << "bound in the project scope";
    EXPECT_EQ(scene->Instantiate<NeedsContainer>()->Scope, scene);

    // The single holds its own container; disposal breaks that loop.
    std::weak_ptr<Container> weakRoot = root;
    // Without this call the chain from root to NeedsContainer to Scope and back to root would keep
    // itself alive, and resetting the two local pointers would not expire weakRoot.
    root->Dispose();
    scene.reset();
    root.reset();
    EXPECT_TRUE(weakRoot.expired());
}

TEST(ContainerScope, InstallersRunInOrderAndNothingResolvesBeforeTheScopeIsBuilt) {
    std::vector<std::string> log;
    RecordingInstaller first("first", log), second("second", log), third("third", log);
    auto root = Container::CreateRoot();
    root->Bind<Label>().ToSelf();
    std::vector<IInstaller*> installers{&first, &second, &third};
    root->Install(installers);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
    // Label is already bound, so the refusal is about the Build still to come, not a missing
    // binding. TryResolve throws as well and does not report an empty result.
    EXPECT_THROW(root->Resolve<Label>(), InvalidOperation);
    EXPECT_THROW(root->TryResolve<Label>(), InvalidOperation);
    EXPECT_THROW(root->Instantiate<UsesLabel>(), InvalidOperation);

    RecordingInstaller eager("eager", log);
    // Resolve<Label> throws inside InstallBindings and the exception leaves Install. The root
    // stays usable: the Build below succeeds and Label resolves.
    EXPECT_THROW(root->Install(eager), InvalidOperation) << "an installer cannot resolve during install";

    root->Build();
    EXPECT_NE(root->Resolve<Label>(), nullptr);
    EXPECT_THROW(root->Install(first), InvalidOperation);
    EXPECT_THROW(root->Build(), InvalidOperation);
}

TEST(ContainerScope, AChildCannotReachAParentThatIsStillInstalling) {
    auto root = Container::CreateRoot();
    root->Bind<Label>().ToSelf();
    auto scene = root->CreateChild();
    scene->Build();
    // The child is built, but Label is found only through the root, which is not. The same call
    // works once the root is built, with no second Build of the child.
    EXPECT_THROW(scene->Resolve<Label>(), InvalidOperation);
    root->Build();
    EXPECT_NE(scene->Resolve<Label>(), nullptr);
}
