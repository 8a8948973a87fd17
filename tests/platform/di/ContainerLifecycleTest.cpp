/*
 * Checks the order in which a container starts and disposes the objects bound in it, and what
 * happens when one of them throws. Some helper classes throw at chosen points, while the shared
 * Named services write lines into a journal that the test compares with an exact list. A test
 * binds, calls Build, then drives InitializeAll or Dispose. The test holds the journal itself, so
 * it can still be read when the containers are gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/di/DiTestTypes.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneStartRefused.hpp"

using namespace Brackwell::Platform;
using namespace DiTest;

namespace {

class FailsToInitialize : public IInitializable, public IDisposable {
public:
    DOCKMERE_INJECT(FailsToInitialize, std::shared_ptr<Journal>)
    explicit FailsToInitialize(std::shared_ptr<Journal> journal) : _journal(std::move(journal)) {}
    void Initialize() override { throw InvalidOperation("start failed"); }
    void Dispose() override {
        // Written before the throw, so the journal shows where in the order this disposal was
        // tried.
        _journal->Lines.push_back("dispose failing");
        throw std::runtime_error("stop failed");
    }

private:
    std::shared_ptr<Journal> _journal;
};

class RefusesTheScene : public IInitializable {
public:
    void Initialize() override { throw SceneStartRefused("wired wrong"); }
};

class FailsToConstruct : public IInitializable {
public:
    FailsToConstruct() { throw KeyNotFound("Not found"); }
    void Initialize() override {}
};

// The name fills the std::string constructor parameter and the container supplies the Journal.
// Binding to self lets a test resolve NamedN<N> directly, while the two interfaces bring the
// object into InitializeAll and Dispose.
template <int N>
void BindNamed(Container& c, const char* name) {
    c.Bind<NamedN<N>>().template ToSelfAnd<IInitializable, IDisposable>().WithArguments(name);
}

} // namespace

TEST(ContainerLifecycle, InitializeRunsInBindingOrderLogsFailuresAndContinues) {
    auto journal = std::make_shared<Journal>();
    auto root = RootWithJournal(journal);
    BindNamed<1>(*root, "a");
    root->Bind<FailsToInitialize>().To<IInitializable>();
    BindNamed<2>(*root, "b");
    root->Bind<FailsToConstruct>().To<IInitializable>();
    BindNamed<3>(*root, "c");
    root->Build();
    // Creates c ahead of its turn: "new c" comes first in the journal, yet "init c" stays last,
    // because initialisation follows binding order and not creation order.
    root->Resolve<NamedN<3>>();

    LogCapture capture;
    root->InitializeAll();
    // The repeat adds no journal line and no error, so objects that failed are not tried again.
    root->InitializeAll();
    EXPECT_EQ(journal->Lines,
              (std::vector<std::string>{"new c", "new a", "init a", "new b", "init b", "init c"}));
    auto errors = capture.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("FailsToInitialize] InvalidOperation: start failed"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].front(), '[');
    EXPECT_NE(errors[1].find("FailsToConstruct] KeyNotFound: Not found"), std::string::npos) << errors[1];
}

TEST(ContainerLifecycle, ARefusedStartEndsInitialisationAndReachesTheCallerUnlogged) {
    auto journal = std::make_shared<Journal>();
    auto root = RootWithJournal(journal);
    BindNamed<1>(*root, "a");
    root->Bind<RefusesTheScene>().To<IInitializable>();
    BindNamed<2>(*root, "b");
    root->Build();

    LogCapture capture;
    try {
        root->InitializeAll();
        ADD_FAILURE() << "the refusal was swallowed";
    } catch (const SceneStartRefused& e) {
        EXPECT_STREQ(e.what(), "wired wrong");
    }
    // There is no "new b" either: objects are created as their turn comes, not all up front.
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"new a", "init a"})) << "nothing after the refusal starts";
    EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "the caller reports it";
}

TEST(ContainerLifecycle, AChildScopeInitialisesOnlyItsOwnBindings) {
    auto journal = std::make_shared<Journal>();
    auto root = RootWithJournal(journal);
    BindNamed<1>(*root, "project");
    root->Build();
    root->InitializeAll();
    auto scene = root->CreateChild();
    BindNamed<2>(*scene, "scene");
    scene->Build();
    scene->InitializeAll();
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"new project", "init project", "new scene", "init scene"}));
}

TEST(ContainerLifecycle, DisposalGoesChildrenFirstThenReverseCreationWithEverythingAlive) {
    auto journal = std::make_shared<Journal>();
    auto root = RootWithJournal(journal);
    BindNamed<1>(*root, "r1");
    BindNamed<2>(*root, "r2");
    root->Bind<FailsToInitialize>().ToSelfAnd<IDisposable>();
    root->Build();
    auto scene = root->CreateChild();
    BindNamed<3>(*scene, "s1");
    BindNamed<4>(*scene, "s2");
    scene->Build();
    auto area = scene->CreateChild();
    BindNamed<5>(*area, "a1");
    area->Build();
    auto otherArea = scene->CreateChild();
    BindNamed<6>(*otherArea, "a2");
    otherArea->Build();

    // Braces evaluate left to right, so this line also fixes creation order: r2, r1, failing in
    // the root and s1, s2 in the scene. Reversed within the root, that puts r1 before r2 at
    // disposal, although r1 was bound first. The weak pointers keep nothing alive.
    journal->Watched = {root->Resolve<NamedN<2>>(), scene->Resolve<NamedN<3>>(), area->Resolve<NamedN<5>>(),
                        root->Resolve<NamedN<1>>(), otherArea->Resolve<NamedN<6>>(), root->Resolve<FailsToInitialize>(),
                        scene->Resolve<NamedN<4>>()};
    journal->Lines.clear();

    // Only the scopes keep the objects; disposing the root reaches every scope.
    LogCapture capture;
    root->Dispose();
    // Named adds " after a release" to its line once a watched object is gone, so these exact
    // strings also show that the objects were still alive up to the last Dispose call.
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"dispose a2", "dispose a1", "dispose s2", "dispose s1",
                                                        "dispose failing", "dispose r1", "dispose r2"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "stop failed"));
    for (const auto& w : journal->Watched) EXPECT_TRUE(w.expired()) << "released once disposal is over";

    root->Dispose();
    area->Dispose();
    EXPECT_EQ(journal->Lines.size(), 7u);
}

TEST(ContainerLifecycle, DisposedScopesRefuseWorkButTheirParentCarriesOn) {
    auto journal = std::make_shared<Journal>();
    auto root = RootWithJournal(journal);
    BindNamed<1>(*root, "project");
    root->Build();
    auto scene = root->CreateChild();
    BindNamed<2>(*scene, "scene");
    scene->Build();
    scene->Resolve<NamedN<2>>();
    root->Resolve<NamedN<1>>();

    scene->Dispose();
    // NamedN<1> is bound in the root, which is still open, but a disposed scope does not pass the
    // lookup on.
    EXPECT_THROW(scene->Resolve<NamedN<1>>(), ObjectDisposed);
    EXPECT_THROW(scene->CreateChild(), ObjectDisposed);
    EXPECT_THROW(scene->Bind<Journal>(), ObjectDisposed);
    EXPECT_NE(root->Resolve<NamedN<1>>(), nullptr);
    root->Dispose();
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"new scene", "new project", "dispose scene", "dispose project"}));
}

TEST(ContainerLifecycle, TransientDisposablesAreEachDisposedAndALostScopeDisposesItself) {
    auto journal = std::make_shared<Journal>();
    {
        auto root = RootWithJournal(journal);
        root->Bind<NamedN<1>>().ToSelfAnd<IDisposable>().AsTransient().WithArguments("t");
        root->Build();
        // Two resolves of a transient binding make two objects. The results are dropped at once,
        // so the scope itself has to hold them; leaving the block releases the last reference to
        // root, and that triggers the disposal.
        root->Resolve<NamedN<1>>();
        root->Resolve<NamedN<1>>();
    }
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"new t", "new t", "dispose t", "dispose t"}));
}
