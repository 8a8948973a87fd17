/*
 * Exercises the dependency injection container from binding to disposal. A test creates a root,
 * declares bindings, calls Build to close and check them, and then resolves or instantiates
 * objects; a binding makes one shared object unless it is marked transient. The local types are
 * small consumers and services, each shaped to provoke one situation, such as a cycle, a missing
 * collaborator or two arguments of one type. Failures are mostly checked through message
 * fragments, so the wording of the container's errors is part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/di/DiTestTypes.hpp"
#include "platform/core/Exceptions.hpp"

using namespace Brackwell::Platform;
using namespace DiTest;

namespace {

// A plain struct handed over by value, which shows that arguments are not limited to built-in
// types and shared pointers.
struct Settings {
    std::string Title;
    bool Verbose = false;
    double Gap = 0;
};

class Configured {
public:
    // The types after the class name repeat the constructor's parameters in order. The two
    // neighbouring strings can be told apart by position alone.
    DOCKMERE_INJECT(Configured, std::string, std::string, bool, double, Settings)
    Configured(std::string key, std::string prefix, bool verbose, double gap, Settings settings)
        : Key(std::move(key)), Prefix(std::move(prefix)), Verbose(verbose), Gap(gap), Extra(std::move(settings)) {}
    std::string Key, Prefix;
    bool Verbose;
    double Gap;
    Settings Extra;
};

class IRateApp {
public:
    virtual ~IRateApp() = default;
    virtual std::string Kind() const = 0;
};
// Has no recipe, yet can be bound without a factory because it is default constructible.
class NativeRateApp : public IRateApp {
public:
    std::string Kind() const override { return "native"; }
};
class SingleCallRateApp : public IRateApp {
public:
    // Asks for the concrete native service and not for IRateApp; as this class is itself bound as
    // IRateApp, asking for the interface could lead back to itself.
    DOCKMERE_INJECT(SingleCallRateApp, std::shared_ptr<NativeRateApp>)
    explicit SingleCallRateApp(std::shared_ptr<NativeRateApp> inner) : Inner(std::move(inner)) {}
    std::string Kind() const override { return "single-call"; }
    std::shared_ptr<NativeRateApp> Inner;
};
// Has the same shape as RatePresenter and RateTracker, so any difference in what it receives comes
// from the contextual binding that names it.
class RateCheat {
public:
    DOCKMERE_INJECT(RateCheat, std::shared_ptr<IRateApp>)
    explicit RateCheat(std::shared_ptr<IRateApp> app) : App(std::move(app)) {}
    std::shared_ptr<IRateApp> App;
};
class RatePresenter {
public:
    DOCKMERE_INJECT(RatePresenter, std::shared_ptr<IRateApp>)
    explicit RatePresenter(std::shared_ptr<IRateApp> app) : App(std::move(app)) {}
    std::shared_ptr<IRateApp> App;
};
// A second ordinary consumer, needed to show that the wrapper is shared and not made once per
// consumer.
class RateTracker {
public:
    DOCKMERE_INJECT(RateTracker, std::shared_ptr<IRateApp>)
    explicit RateTracker(std::shared_ptr<IRateApp> app) : App(std::move(app)) {}
    std::shared_ptr<IRateApp> App;
};

// No test binds this, so it stands for a collaborator that cannot be found.
class IMissing {
public:
    virtual ~IMissing() = default;
};
class NeedsMissing {
public:
    DOCKMERE_INJECT(NeedsMissing, std::shared_ptr<IMissing>)
    explicit NeedsMissing(std::shared_ptr<IMissing>) {}
};
// Puts one more level above NeedsMissing, so the error must name the direct requester and not the
// type first resolved.
class Outer {
public:
    DOCKMERE_INJECT(Outer, std::shared_ptr<NeedsMissing>)
    explicit Outer(std::shared_ptr<NeedsMissing>) {}
};

// Declared ahead because CycleA's recipe and constructor mention CycleB before its definition.
class CycleB;
class CycleA {
public:
    DOCKMERE_INJECT(CycleA, std::shared_ptr<CycleB>)
    explicit CycleA(std::shared_ptr<CycleB>) {}
};
class CycleB {
public:
    DOCKMERE_INJECT(CycleB, std::shared_ptr<CycleA>)
    explicit CycleB(std::shared_ptr<CycleA>) {}
};
class SelfNeeding {
public:
    DOCKMERE_INJECT(SelfNeeding, std::shared_ptr<SelfNeeding>)
    explicit SelfNeeding(std::shared_ptr<SelfNeeding>) {}
};

// A presenter made through the container with a view handed in by its caller.
struct View {
    std::string Name;
};
// Mixes shared pointers with a plain int, so a test can override some parameters and leave the
// others to the bindings.
class Presenter {
public:
    DOCKMERE_INJECT(Presenter, std::shared_ptr<View>, std::shared_ptr<Journal>, int)
    Presenter(std::shared_ptr<View> view, std::shared_ptr<Journal> journal, int index)
        : ViewUsed(std::move(view)), JournalUsed(std::move(journal)), Index(index) {}
    std::shared_ptr<View> ViewUsed;
    std::shared_ptr<Journal> JournalUsed;
    int Index;
};

// No recipe and no default constructor: only an instance or a factory can make it.
class NoRecipe {
public:
    explicit NoRecipe(int value) : Value(value) {}
    int Value;
};

// Turns a thrown exception into "kind: message", so one search can check both. If nothing is
// thrown, the returned text contains none of the expected fragments and the test fails instead of
// passing silently.
template <class Fn>
std::string MessageOf(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return std::string(ExceptionKind(e)) + ": " + e.what();
    }
    return "no exception";
}

} // namespace

TEST(ContainerBinding, OneInstanceAnswersEveryListedTypeAndNoOther) {
    auto journal = std::make_shared<Journal>();
    auto root = RootWithJournal(journal);
    root->Bind<Store>().ToSelfAnd<IReader, IWriter>();
    root->Build();

    auto store = root->Resolve<Store>();
    auto reader = root->Resolve<IReader>();
    auto writer = root->Resolve<IWriter>();
    // The interface pointers may point at different subobjects of one Store, so they are cast back
    // to Store before the comparison.
    EXPECT_EQ(dynamic_cast<Store*>(reader.get()), store.get());
    EXPECT_EQ(dynamic_cast<Store*>(writer.get()), store.get());
    writer->Write(42);
    EXPECT_EQ(reader->Read(), 42);
    // Three lookups under three types made a single object.
    EXPECT_EQ(journal->Constructed, 1);
    // Store implements both, but neither was listed.
    EXPECT_EQ(root->TryResolve<IInitializable>(), nullptr);
    EXPECT_EQ(root->TryResolve<IDisposable>(), nullptr);
}

TEST(ContainerBinding, ListedInterfacesDecideInitialisationAndDisposal) {
    struct Case {
        const char* Name;
        std::function<void(Container&)> Bind;
        std::vector<std::string> Expected;
    };
    const std::vector<Case> cases = {
        {"reader only", [](Container& c) { c.Bind<Store>().To<IReader>(); }, {}},
        {"reader and self", [](Container& c) { c.Bind<Store>().ToSelfAnd<IReader>(); }, {}},
        {"initialisable", [](Container& c) { c.Bind<Store>().To<IReader, IInitializable>(); }, {"init"}},
        {"disposable", [](Container& c) { c.Bind<Store>().To<IReader, IDisposable>(); }, {"dispose"}},
        {"both", [](Container& c) { c.Bind<Store>().To<IReader, IDisposable, IInitializable>(); }, {"init", "dispose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto journal = std::make_shared<Journal>();
        auto root = RootWithJournal(journal);
        c.Bind(*root);
        root->Build();
        root->InitializeAll();
        // Makes sure a Store exists before Dispose, since a single that was never resolved leaves
        // nothing to dispose. The count of 1 below shows that initialisation and this lookup share
        // one object.
        root->Resolve<IReader>();
        root->Dispose();
        // Store implements both interfaces in each case, so an empty list means that the binding's
        // listed types decide, not the class.
        EXPECT_EQ(journal->Lines, c.Expected);
        EXPECT_EQ(journal->Constructed, 1);
    }
}

TEST(ContainerBinding, SinglesAreMadeAtFirstResolveAndUnusedOnesNever) {
    auto journal = std::make_shared<Journal>();
    auto root = RootWithJournal(journal);
    root->Bind<NamedN<1>>().ToSelfAnd<IDisposable>().WithArguments("used");
    root->Bind<NamedN<2>>().ToSelfAnd<IDisposable>().WithArguments("unused");
    root->Build();
    // Build checks bindings but constructs nothing.
    EXPECT_TRUE(journal->Lines.empty());

    auto first = root->Resolve<NamedN<1>>();
    EXPECT_EQ(root->Resolve<NamedN<1>>(), first);
    root->Dispose();
    // The unused binding lists IDisposable too, yet disposing the container neither creates it nor
    // reports it.
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"new used", "dispose used"}));
}

TEST(ContainerBinding, InstanceFactoryAndTransientSources) {
    auto journal = std::make_shared<Journal>();
    auto given = std::make_shared<NativeRateApp>();
    int factoryCalls = 0;
    auto root = RootWithJournal(journal);
    root->Bind<NativeRateApp>().ToSelf().FromInstance(given);
    // The factory receives a resolver and passes the native service on as an explicit argument;
    // the caching of a single still applies to what it returns.
    root->Bind<SingleCallRateApp>().To<IRateApp>().FromFactory([&](Resolver& r) {
        ++factoryCalls;
        return r.Instantiate<SingleCallRateApp>(r.Resolve<NativeRateApp>());
    });
    root->Bind<NamedN<1>>().ToSelf().AsTransient().FromFactory([&](Resolver& r) {
        ++factoryCalls;
        return std::make_shared<NamedN<1>>("t", r.Resolve<Journal>());
    });
    // The text fills the label, while the journal parameter still comes from the bindings.
    root->Bind<NamedN<2>>().ToSelf().AsTransient().WithArguments("recipe");
    // Types the container cannot build itself: an interface and a class without a recipe.
    root->Bind<IReader>().ToSelf().FromFactory([](Resolver& r) { return r.Instantiate<Store>(); });
    root->Bind<NoRecipe>().ToSelf().FromInstance(std::make_shared<NoRecipe>(9));
    root->Build();

    EXPECT_EQ(root->Resolve<NativeRateApp>(), given);
    EXPECT_EQ(factoryCalls, 0) << "factories run only when resolved";

    auto app = root->Resolve<IRateApp>();
    EXPECT_EQ(root->Resolve<IRateApp>(), app);
    // The second lookup returned the cached object without running the factory again.
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(std::static_pointer_cast<SingleCallRateApp>(app)->Inner, given);

    auto t1 = root->Resolve<NamedN<1>>();
    auto t2 = root->Resolve<NamedN<1>>();
    EXPECT_NE(t1, t2);
    // One call for the shared wrapper plus one for each of the two transient lookups.
    EXPECT_EQ(factoryCalls, 3);
    EXPECT_NE(root->Resolve<NamedN<2>>(), root->Resolve<NamedN<2>>());
    // A factory binding is also a single by default, even when it is bound under an interface.
    EXPECT_EQ(root->Resolve<IReader>(), root->Resolve<IReader>());
    EXPECT_EQ(root->Resolve<NoRecipe>()->Value, 9);
}

TEST(ContainerBinding, ConstructorArgumentsFillParametersOfTheirTypeInOrder) {
    auto root = Container::CreateRoot();
    // A bound string is on offer as well, so this also checks that the given arguments win over
    // the bindings.
    root->Bind<std::string>().ToSelf().FromInstance(std::make_shared<std::string>("bound"));
    // The literal counts as a std::string. Arguments of one type are used up in order, so
    // "SessionCount" becomes Key and "pre_" becomes Prefix.
    root->Bind<Configured>().ToSelf().WithArguments("SessionCount", std::string("pre_"), true, 5.0,
                                                     Settings{"rec", true, 2.5});
    root->Build();
    auto made = root->Resolve<Configured>();
    EXPECT_EQ(made->Key, "SessionCount");
    EXPECT_EQ(made->Prefix, "pre_");
    EXPECT_TRUE(made->Verbose);
    EXPECT_DOUBLE_EQ(made->Gap, 5.0);
    EXPECT_EQ(made->Extra.Title, "rec");
    EXPECT_DOUBLE_EQ(made->Extra.Gap, 2.5);
}

TEST(ContainerBinding, ArgumentsThatDoNotFitAreReported) {
    struct Case {
        const char* Name;
        std::function<void(Container&)> Bind;
        std::string Expected;
    };
    // In the first case the float matches no parameter, so the container looks for a bound double
    // and reports that there is none. In the second, "a" fills the one string parameter and "b" is
    // left over.
    const std::vector<Case> cases = {
        // A float where the constructor wants a double is not silently converted.
        {"wrong number type", [](Container& c) { c.Bind<Configured>().ToSelf().WithArguments("a", "b", true, 1.0f, Settings{}); },
         "No binding for 'double' requested by"},
        {"one argument too many", [](Container& c) { c.Bind<NamedN<1>>().ToSelf().WithArguments("a", "b"); },
         "was not used by its constructor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto root = RootWithJournal(std::make_shared<Journal>());
        c.Bind(*root);
        root->Build();
        // The comma runs both lookups, although each case binds just one of the two types. This
        // works because ResolveAll on a type without bindings does not throw.
        std::string message = MessageOf([&] { root->ResolveAll<Configured>(), root->ResolveAll<NamedN<1>>(); });
        EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
    }
}

TEST(ContainerBinding, ContextualBindingsServeTheirConsumerFirst) {
    auto root = Container::CreateRoot();
    // This binding has to be there for both others: FromResolve forwards to it, and the wrapper
    // takes it as its inner service.
    root->Bind<NativeRateApp>().ToSelf();
    // The cheat talks to the native service directly; everyone else goes through the wrapper.
    root->Bind<NativeRateApp>().To<IRateApp>().WhenInjectedInto<RateCheat>().FromResolve();
    root->Bind<SingleCallRateApp>().To<IRateApp>();
    root->Bind<RateCheat>().ToSelf();
    root->Bind<RatePresenter>().ToSelf();
    root->Bind<RateTracker>().ToSelf();
    root->Build();

    auto native = root->Resolve<NativeRateApp>();
    // Equal pointers show that FromResolve reuses the native single instead of making another.
    EXPECT_EQ(root->Resolve<RateCheat>()->App, native);
    auto wrapped = root->Resolve<RatePresenter>()->App;
    EXPECT_EQ(wrapped->Kind(), "single-call");
    EXPECT_EQ(root->Resolve<RateTracker>()->App, wrapped);
    EXPECT_EQ(root->Resolve<IRateApp>(), wrapped) << "a direct lookup is no consumer of the cheat";
    // Two bindings answer IRateApp, but the one limited to RateCheat is left out of a general
    // lookup, so it causes no ambiguity either.
    EXPECT_EQ(root->ResolveAll<IRateApp>().size(), 1u);
}

TEST(ContainerBinding, LookupFailuresExplainThemselves) {
    struct Case {
        const char* Name;
        std::function<void(Container&)> Act;
        std::vector<std::string> Expected;
    };
    // Fragments such as "IMissing'" include the closing quote, so they match the end of the quoted
    // type name whatever namespace stands before it.
    const std::vector<Case> cases = {
        {"missing, from a constructor", [](Container& c) { c.Resolve<Outer>(); },
         {"KeyNotFound", "IMissing'", "requested by '", "NeedsMissing'"}},
        {"missing, direct", [](Container& c) { c.Resolve<IMissing>(); }, {"KeyNotFound", "IMissing'", "directly"}},
        {"two-step cycle", [](Container& c) { c.Resolve<CycleA>(); },
         {"InvalidOperation", "Circular dependency", "CycleA -> ", "CycleB -> ", "CycleA"}},
        {"transient needing itself", [](Container& c) { c.Resolve<SelfNeeding>(); },
         {"InvalidOperation", "Circular dependency", "SelfNeeding -> ", "SelfNeeding"}},
        {"ambiguous single lookup", [](Container& c) { c.Resolve<IRateApp>(); }, {"InvalidOperation", "IRateApp", "ResolveAll"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto root = Container::CreateRoot();
        root->Bind<NeedsMissing>().ToSelf();
        root->Bind<Outer>().ToSelf();
        root->Bind<CycleA>().ToSelf();
        root->Bind<CycleB>().ToSelf();
        // A transient has no cached object that could reveal the loop, so the cycle must be found
        // from the chain of requests under way.
        root->Bind<SelfNeeding>().ToSelf().AsTransient();
        // Two unconditional bindings for one interface are allowed; the error arises only when a
        // caller asks for a single one.
        root->Bind<NativeRateApp>().To<IRateApp>();
        root->Bind<SingleCallRateApp>().To<IRateApp>();
        // Build accepts the missing type, the cycles and the ambiguity, as these are detected at
        // lookup.
        root->Build();
        std::string message = MessageOf([&] { c.Act(*root); });
        for (const auto& part : c.Expected) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

TEST(ContainerBinding, FailedCreationLeavesTheContainerUsable) {
    auto root = Container::CreateRoot();
    root->Bind<CycleA>().ToSelf();
    root->Bind<CycleB>().ToSelf();
    root->Bind<NativeRateApp>().ToSelf();
    root->Build();
    // Building CycleA starts CycleB, which asks for CycleA again. The throw has to unwind both, or
    // the next lookup could find leftovers of either.
    EXPECT_THROW(root->Resolve<CycleA>(), InvalidOperation);
    EXPECT_THROW(root->Resolve<CycleB>(), InvalidOperation) << "a failed build leaves no half-made single";
    EXPECT_EQ(root->TryResolve<IMissing>(), nullptr);
    EXPECT_NE(root->Resolve<NativeRateApp>(), nullptr);
}

TEST(ContainerBinding, InstantiateBuildsFreshObjectsAndExtraArgumentsOverrideBindings) {
    auto journal = std::make_shared<Journal>();
    auto root = RootWithJournal(journal);
    auto boundView = std::make_shared<View>(View{"bound"});
    root->Bind<View>().ToSelf().FromInstance(boundView);
    // Bound through a shared pointer, but Presenter takes a plain int, so the container copies the
    // value 7 into the parameter.
    root->Bind<int>().ToSelf().FromInstance(std::make_shared<int>(7));
    root->Build();

    auto plain = root->Instantiate<Presenter>();
    EXPECT_EQ(plain->ViewUsed, boundView);
    EXPECT_EQ(plain->JournalUsed, journal);
    EXPECT_EQ(plain->Index, 7);

    auto ownView = std::make_shared<View>(View{"own"});
    // Extra arguments are matched by type, so the view and the int replace their bindings for this
    // one object.
    auto custom = root->Instantiate<Presenter>(ownView, 3);
    EXPECT_EQ(custom->ViewUsed, ownView);
    EXPECT_EQ(custom->JournalUsed, journal) << "types without an extra argument still come from the bindings";
    EXPECT_EQ(custom->Index, 3);

    EXPECT_NE(root->Instantiate<Presenter>(), plain) << "instantiated objects are not cached";
    // Presenter has one int parameter: 3 fills it, and 4 is left over and rejected.
    EXPECT_THROW(root->Instantiate<Presenter>(ownView, 3, 4), InvalidOperation) << "an unused extra argument";
}

TEST(ContainerBinding, InstantiatedDisposablesAreLeftToTheirCaller) {
    auto journal = std::make_shared<Journal>();
    auto root = RootWithJournal(journal);
    root->Build();
    auto made = root->Instantiate<NamedN<1>>("mine");
    root->Dispose();
    // No "dispose mine" line appears: an object from Instantiate belongs to whoever asked for it,
    // even though it can be disposed.
    EXPECT_EQ(journal->Lines, (std::vector<std::string>{"new mine"}));
}

TEST(ContainerBinding, BindingMistakesAreCaughtWhenBuilding) {
    auto root = Container::CreateRoot();
    // The binding is started but never given a type to answer, which Build rejects.
    auto builder = root->Bind<NativeRateApp>();
    EXPECT_THROW(root->Build(), InvalidOperation) << "a binding that answers no type";
    auto noRecipe = Container::CreateRoot();
    noRecipe->Bind<NoRecipe>().ToSelf();
    // The missing recipe is reported by Build, before anyone tries to resolve the type.
    EXPECT_NE(MessageOf([&] { noRecipe->Build(); }).find("NoRecipe' has no constructor recipe"), std::string::npos);

    auto other = Container::CreateRoot();
    // The builder is kept across Build to show that a closed container refuses changes through old
    // builders as well as new bindings.
    auto open = other->Bind<NativeRateApp>();
    open.ToSelf();
    other->Build();
    EXPECT_THROW(open.To<IRateApp>(), InvalidOperation);
    EXPECT_THROW(other->Bind<SingleCallRateApp>(), InvalidOperation);
    // The container is already built, so Bind throws InvalidOperation before the null is looked
    // at.
    EXPECT_THROW(other->Bind<NativeRateApp>().ToSelf().FromInstance(nullptr), InvalidOperation);
    // On an open container the null itself is the error, raised at the FromInstance call without
    // waiting for Build.
    EXPECT_THROW(Container::CreateRoot()->Bind<NativeRateApp>().ToSelf().FromInstance(nullptr), ArgumentNull);
}

namespace {

// A service declared the one way: every parameter kind a recipe offers.
class Assembled {
public:
    // IfBound hands the constructor a null pointer when nothing is bound, and AllBound hands it a
    // vector with one entry per binding. Neither turns a missing type into an error, as a plain
    // shared pointer parameter does.
    DOCKMERE_INJECT(Assembled, std::shared_ptr<IRateApp>, std::string, IfBound<IMissing>, IfBound<View>,
                    AllBound<IReader>, double)
    Assembled(std::shared_ptr<IRateApp> app, std::string key, std::shared_ptr<IMissing> missing, std::shared_ptr<View> view,
              std::vector<std::shared_ptr<IReader>> readers, double gap)
        : App(std::move(app)),
          Key(std::move(key)),
          Missing(std::move(missing)),
          ViewUsed(std::move(view)),
          Readers(std::move(readers)),
          Gap(gap) {}
    std::shared_ptr<IRateApp> App;
    std::string Key;
    std::shared_ptr<IMissing> Missing;
    std::shared_ptr<View> ViewUsed;
    std::vector<std::shared_ptr<IReader>> Readers;
    double Gap;
};

// A written-out recipe that makes nothing.
class MakesNothing {
public:
    // A static Create taking the resolver serves as a recipe in place of the macro, so its result
    // needs the same null check as a factory's.
    static std::shared_ptr<MakesNothing> Create(Resolver&) { return nullptr; }
};

} // namespace

TEST(ContainerBinding, ADeclaredRecipeTakesArgumentsOptionalCollaboratorsAndEveryBindingOfAType) {
    auto journal = std::make_shared<Journal>();
    auto root = RootWithJournal(journal);
    auto view = std::make_shared<View>(View{"bound"});
    root->Bind<View>().ToSelf().FromInstance(view);
    root->Bind<NativeRateApp>().ToSelf();
    // A second view of the native single, not a second instance.
    root->Bind<NativeRateApp>().To<IRateApp>().FromResolve();
    // The next line binds the same interface again as a transient, so a lookup of every reader
    // yields one shared object and one new one.
    root->Bind<Store>().To<IReader>();
    root->Bind<Store>().To<IReader>().AsTransient();
    // Supplies just the string and the double; the other four parameters come from the bindings.
    root->Bind<Assembled>().ToSelf().WithArguments("key", 2.5);
    root->Build();

    auto made = root->Resolve<Assembled>();
    EXPECT_EQ(made->App, root->Resolve<NativeRateApp>());
    EXPECT_EQ(made->Key, "key");
    EXPECT_EQ(made->Missing, nullptr) << "IfBound gives null when nothing answers";
    EXPECT_EQ(made->ViewUsed, view) << "IfBound gives the binding when there is one";
    ASSERT_EQ(made->Readers.size(), 2u);
    EXPECT_NE(made->Readers[0], made->Readers[1]);
    // Results keep the order of the bindings, so index 0 is the shared Store in both lists.
    EXPECT_EQ(made->Readers[0], root->ResolveAll<IReader>()[0]) << "the single reader is the same object";
    EXPECT_DOUBLE_EQ(made->Gap, 2.5);
    // One shared Store, one transient made for Assembled and one more made by the ResolveAll call
    // above.
    EXPECT_EQ(journal->Constructed, 3);
}

TEST(ContainerBinding, TheContainerNeverHandsOutNull) {
    struct Case {
        const char* Name;
        std::function<void(Container&)> Act;
        std::vector<std::string> Expected;
    };
    // Each action calls Build itself where it needs to, because the first two must already fail
    // while binding.
    const std::vector<Case> cases = {
        {"null instance", [](Container& c) { c.Bind<View>().ToSelf().FromInstance(nullptr); }, {"ArgumentNull", "View'"}},
        {"null argument at binding",
         [](Container& c) { c.Bind<Presenter>().ToSelf().WithArguments(std::shared_ptr<View>(), 1); },
         {"ArgumentNull", "View'"}},
        {"factory making null",
         [](Container& c) {
             // The factory cannot be judged before it runs, so this null is found at Resolve and
             // reported as InvalidOperation, not ArgumentNull.
             c.Bind<View>().ToSelf().FromFactory([](Resolver&) { return std::shared_ptr<View>(); });
             c.Build();
             c.Resolve<View>();
         },
         {"InvalidOperation", "View'", "null"}},
        {"null argument to Instantiate",
         [](Container& c) {
             c.Build();
             c.Instantiate<Presenter>(std::shared_ptr<View>(), 1);
         },
         {"ArgumentNull", "View'"}},
        {"recipe making null",
         [](Container& c) {
             c.Build();
             // Instantiate needs no binding for the type it makes; the recipe is enough.
             c.Instantiate<MakesNothing>();
         },
         {"InvalidOperation", "MakesNothing'", "null"}},
        {"required collaborator missing",
         [](Container& c) {
             c.Build();
             // The 1 fills the index, so the view, the first parameter, is what the error must
             // name, along with Presenter as its requester.
             c.Instantiate<Presenter>(1);
         },
         {"KeyNotFound", "View'", "Presenter'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto root = Container::CreateRoot();
        std::string message = MessageOf([&] { c.Act(*root); });
        for (const auto& part : c.Expected) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}
