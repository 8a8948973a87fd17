/*
 * Checks how a container fills objects it did not create, and how SceneContext ties a child
 * container to its own lifetime. A component's Construct receives a Resolver and pulls what it
 * needs, and the result can depend on the component's own type. The SceneContext test walks
 * through the required order: add installers, Install once, Initialize, then destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/di/DiTestTypes.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/SceneContext.hpp"

using namespace Brackwell::Platform;
using namespace DiTest;

namespace {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual std::string Kind() const = 0;
};
class DeviceHaptics : public IHaptics {
public:
    std::string Kind() const override { return "device"; }
};
class SilentHaptics : public IHaptics {
public:
    std::string Kind() const override { return "silent"; }
};

// Components as a scene would hold them: injected through their interface.
class ButtonView : public IInjectable {
public:
    explicit ButtonView(std::string name, std::vector<std::string>& order) : _name(std::move(name)), _order(order) {}
    // The name is noted before the first lookup, so the order is recorded even if a lookup throws.
    void Construct(Resolver& resolver) override {
        _order.push_back(_name);
        Haptics = resolver.Resolve<IHaptics>();
        Scope = resolver.Resolve<Container>();
    }
    std::shared_ptr<IHaptics> Haptics;
    std::shared_ptr<Container> Scope;

private:
    std::string _name;
    std::vector<std::string>& _order;
};
// Adds no behaviour; its separate type is what WhenInjectedInto matches. The inherited Construct
// does not mention CheatPanel, so the scope has to learn the type from the object passed as
// IInjectable.
class CheatPanel : public ButtonView {
public:
    using ButtonView::ButtonView;
};
class NeedsJournal : public IInjectable {
public:
    void Construct(Resolver& resolver) override { resolver.Resolve<Journal>(); }
};

class NamedInstaller : public IInstaller {
public:
    NamedInstaller(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void InstallBindings(Container& container) override {
        _log.push_back(_name);
        // Only the name "level" leads to a binding; "quests" just leaves its mark in the log.
        if (_name == "level") container.Bind<NamedN<1>>().ToSelfAnd<IInitializable, IDisposable>().WithArguments("level");
    }

private:
    std::string _name;
    std::vector<std::string>& _log;
};

} // namespace

TEST(Injection, ComponentsAreInjectedInTheGivenOrderAsThemselves) {
    auto root = Container::CreateRoot();
    root->Bind<DeviceHaptics>().To<IHaptics>();
    root->Bind<SilentHaptics>().To<IHaptics>().WhenInjectedInto<CheatPanel>();
    root->Build();
    auto scene = root->CreateChild();
    scene->Build();

    std::vector<std::string> order;
    ButtonView rootView("root", order), childView("child", order);
    CheatPanel panel("panel", order);
    std::vector<IInjectable*> preOrder{&rootView, &panel, &childView};
    scene->InjectAll(preOrder);

    EXPECT_EQ(order, (std::vector<std::string>{"root", "panel", "child"}));
    EXPECT_EQ(rootView.Haptics->Kind(), "device");
    EXPECT_EQ(panel.Haptics->Kind(), "silent") << "the requester is the component's own type";
    // Both views share the root's one DeviceHaptics, while their Scope is the scene that ran the
    // injection.
    EXPECT_EQ(rootView.Haptics, childView.Haptics);
    EXPECT_EQ(rootView.Scope, scene);
}

TEST(Injection, AComponentWithAMissingCollaboratorIsNamed) {
    auto root = Container::CreateRoot();
    root->Build();
    NeedsJournal component;
    try {
        root->Inject(component);
        FAIL() << "expected a missing binding";
    } catch (const KeyNotFound& e) {
        std::string message = e.what();
        // The closing quote pins the end of the type name, so a namespace in front of Journal does
        // not matter.
        EXPECT_NE(message.find("Journal'"), std::string::npos) << message;
        EXPECT_NE(message.find("requested by '(anonymous namespace)::NeedsJournal'"), std::string::npos) << message;
    }
}

TEST(Injection, SceneContextInstallsAChildScopeInitialisesAndDisposesIt) {
    auto journal = std::make_shared<Journal>();
    auto project = RootWithJournal(journal);
    project->Build();
    std::vector<std::string> log;
    // Declared outside the block so that it outlives the context, which is given it by reference;
    // the second installer is handed over as a shared_ptr instead.
    NamedInstaller level("level", log);
    {
        SceneContext scene(project);
        scene.AddInstaller(level);
        scene.AddInstaller(std::make_shared<NamedInstaller>("quests", log));
        EXPECT_EQ(scene.GetContainer(), nullptr);
        Container& container = scene.Install();
        EXPECT_EQ(log, (std::vector<std::string>{"level", "quests"}));
        EXPECT_EQ(container.Parent(), project);
        // Install works once, and the installer list is closed from then on.
        EXPECT_THROW(scene.Install(), InvalidOperation);
        EXPECT_THROW(scene.AddInstaller(level), InvalidOperation);
        scene.Initialize();
        EXPECT_EQ(journal->Lines, (std::vector<std::string>{"new level", "init level"}));
    }
    EXPECT_EQ(journal->Lines.back(), "dispose level") << "the scene scope ends with its context";
    // The context disposes its own child scope; the parent it was given stays open.
    EXPECT_FALSE(project->IsDisposed());
}
