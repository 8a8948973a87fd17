/*
 * Checks a level's wiring before play: ids, references between components, saved counts, unlock
 * lists, and the tuning data that belongs to them. One Validation object gathers the components
 * under the level root, and its checks run in a fixed order, each adding to a shared list of
 * issues, so one pass reports many problems together. The count check also fills a list of count
 * uses that the recycling check reads afterwards. Check builds the inputs from the injected data
 * and the scene, logs warnings and turns errors into one refusal to start; Validate returns the
 * bare list.
 */
#include "level/validation/LevelLinkValidator.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "level/departures/DepartureArea.hpp"
#include "level/exchangers/ExchangerReceiveModule.hpp"
#include "level/exchangers/ProductExchanger.hpp"
#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "level/stations/ConcreteProductReceiverTick.hpp"
#include "level/stations/ConverterProductReceiver.hpp"
#include "level/stations/FishExchanger.hpp"
#include "level/stations/ProductRecycleInstaller.hpp"
#include "level/stations/InProductsStackInitializer.hpp"
#include "level/stations/OutProductPersistentComponentProvider.hpp"
#include "level/stations/OutProductsStackInitializer.hpp"
#include "level/stations/ProductConverter.hpp"
#include "level/stations/ProductGenerator.hpp"
#include "level/stations/ProductPersistentComponentProvider.hpp"
#include "level/stations/ProductReceiver.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/stations/ProductThrowAwayReceiver.hpp"
#include "level/stations/ProductsStackInitializer.hpp"
#include "level/unlockers/ProductSpendUnlockerCore.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "level/unlockers/UnlockerActivationView.hpp"
#include "level/unlockers/UnlockerPersistenceIdProvider.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/SceneStartRefused.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ReferenceCollector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene_io/IdAsset.hpp"
#include "platform/scene_io/IdAssetLibrary.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "shell/settings/CharacterConfig.hpp"
#include "shell/settings/CustomerGeneratorConfig.hpp"
#include "shell/settings/DepartureAreaConfig.hpp"
#include "shell/settings/IHaveProductReceiverConfig.hpp"
#include "shell/settings/ProductConverterConfig.hpp"
#include "shell/settings/ProductGeneratorConfig.hpp"
#include "shell/settings/ProductSpendUnlockerConfig.hpp"
#include "shell/settings/ProductThrowAwayReceiverConfig.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;
using ::Brackwell::Utils::Persistence::ScriptableId;
using Products::ProductPersistenceId;
using Products::ProductPersistenceIdProvider;

namespace {

// Climbs from the object to its root and puts each parent's name in front, so a Printer under
// Level gives "Level/Printer". Names need not be unique among siblings, so two objects can share a
// path in the messages.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent()) path = parent->Name() + "/" + path;
    return path;
}

// Picks the most readable name there is: the asset name for an id asset, else the id's own text,
// else its GUID when that text is empty. Null gives "(none)", so callers can build a message
// without testing first.
std::string IdName(const ScriptableId* id) {
    if (!id) return "(none)";
    if (const auto* asset = dynamic_cast<const IdAsset*>(id)) return asset->Name();
    return id->ToString().empty() ? id->Guid().ToString() : id->ToString();
}

// 0.25 as "0.25", 2 as "2".
std::string Number(double value) {
    // The longest "%g" output, such as "-1.23457e+308", is well under 32 characters. It keeps six
    // significant digits, so 0.1234567 is printed as "0.123457".
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Null matches nothing, not even another null. Two stations without an id are therefore not taken
// for stations sharing one, and an unset id cannot pair with a config.
bool SameId(const ScriptableId* a, const ScriptableId* b) { return a && b && a->Equals(b); }

// The object references of one component's field list, by field path.
class Refs {
public:
    // The list is taken once, at construction. A reference changed on the component later does not
    // show here, so make a new Refs for a fresh look.
    explicit Refs(Component& component) { component.CollectReferences(_collector); }

    // Needs the full path, index included: an entry of a list is found as "ReceiveModules[1]", not
    // as "ReceiveModules". Null means that the component reported no such field.
    const ReferenceCollector::Reference* Find(std::string_view path) const {
        for (const auto& reference : _collector.References())
            if (reference.Path == path) return &reference;
        return nullptr;
    }
    template <class T>
    T* Get(std::string_view path) const {
        // Gives null in three cases alike: no such field, a field with no target, and a target of
        // another type. The collector holds const pointers, so the const is cast away to hand the
        // checks a usable component.
        const auto* reference = Find(path);
        if (!reference || !reference->Target) return nullptr;
        return dynamic_cast<T*>(const_cast<Tracked*>(reference->Target));
    }
    const std::vector<ReferenceCollector::Reference>& All() const { return _collector.References(); }

private:
    ReferenceCollector _collector;
};

// The field's own key: "ReceiveModules[1]" -> "ReceiveModules", "A.B" -> "B".
std::string_view LastKey(std::string_view path) {
    // The dot is cut first and the bracket second, so "A[0].B[1]" becomes "B[1]" and then "B"; the
    // other way round it would stop at "A". The result is a view into the caller's text and must
    // not outlive it.
    if (const auto dot = path.rfind('.'); dot != std::string_view::npos) path = path.substr(dot + 1);
    if (const auto bracket = path.find('['); bracket != std::string_view::npos) path = path.substr(0, bracket);
    return path;
}

// The length test comes first because the subtraction would wrap around for a text shorter than
// the ending, and substr would then throw.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// One level-object id can key a count of each kind, and those are separate counts. That is why the
// checks compare the id and the kind together before they call two uses the same count.
enum class CountKind { Plain, In, Out };

std::string_view KindName(CountKind kind) {
    switch (kind) {
    case CountKind::Plain: return "plain count (ProductPersistentComponent)";
    case CountKind::In: return "input count (InProductPersistentComponent)";
    case CountKind::Out: return "output count (OutProductPersistentComponent)";
    }
    // Reached only for a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind is added without a name.
    return "count";
}

// One station's use of a saved count: whose id, which kind, for which product.
struct CountUse {
    // Not null for any entry in the list: both functions that add a use return early when there is
    // no id.
    std::shared_ptr<const LevelObjectPersistenceId> Id;
    CountKind Kind = CountKind::Plain;
    // Null: the station takes any product (a receiver with an any-product tick).
    std::shared_ptr<const ProductPersistenceId> Product;
    // Set for a component that rebuilds a pile from a saved count. It reads the count and does not
    // keep it, so it cannot serve as the station another initialiser is looking for.
    bool IsInitialiser = false;
    // Path and field are stored as ready text, so an issue can be written from a use without going
    // back to its component. The converter search also relies on the "Type.Field" form.
    std::string Object;
    std::string Field;
};

// Made for a single run. It holds references to the root and the inputs, so both must outlive it,
// and Run moves the issue list out at the end. A second Run would also add the count uses again,
// since that list is not cleared.
class Validation {
public:
    Validation(GameObject& root, const LevelLinkInputs& inputs) : _root(root), _inputs(inputs) {
        // A file name given by the caller wins; otherwise it is derived from the scene, so a scene
        // named Gameplay gives "scenes/Gameplay.json". These names serve the messages and nothing
        // is opened by them.
        _sceneFile = inputs.SceneFile.empty() ? "scenes/" + root.GetScene().Name() + ".json" : inputs.SceneFile;
        // The brackets keep the choice of name apart from the added ".json". Both missing configs
        // and configs without a name fall back to "data/ConfigsData.json".
        _configsFile = "data/" + (inputs.Configs && !inputs.Configs->Name().empty() ? inputs.Configs->Name()
                                                                                    : std::string("ConfigsData")) +
                       ".json";
    }

    std::vector<LevelLinkIssue> Run() {
        // The components are listed once and the checks walk that list. The pointers are plain,
        // which holds as long as nothing in the scene is destroyed during the run.
        _components.clear();
        for (GameObject* object : Subtree(_root))
            for (std::size_t i = 0; i < object->ComponentCount(); ++i) _components.push_back(&object->ComponentAt(i));
        CheckProviders();
        // Must stay ahead of the recycling check: it fills the list of count uses that the next
        // call reads. With the two swapped, the recycling check would see an empty list and report
        // nothing.
        CheckCounts();
        CheckRecycling();
        CheckUnlockers();
        CheckObjectConfigs();
        CheckConfigRanges();
        CheckUpgradeTables();
        CheckUnusedConfigs();
        return std::move(_issues);
    }

private:
    // Lists the object itself and everything below it, level by level: for A with children B and
    // C, and D under B, the order is A, B, C, D. The order of the issues within a check follows
    // from this.
    static std::vector<GameObject*> Subtree(GameObject& top) {
        std::vector<GameObject*> out{&top};
        // Runs by index because the list grows while it is walked. A range-based loop would break
        // here, since push_back can move the storage and leave its iterators invalid.
        for (std::size_t i = 0; i < out.size(); ++i)
            for (GameObject* child : out[i]->Children()) out.push_back(child);
        return out;
    }

    // Builds the field as type and key, for example "ProductSender.Trigger". The key may also be a
    // full reference path with an index, which then appears unchanged in the message.
    void SceneError(const Component& component, std::string_view key, std::string message) {
        _issues.push_back({true, _sceneFile, PathOf(component.GetGameObject()), component.TypeTag() + "." + std::string(key),
                           std::move(message)});
    }
    // Names the entry by position and id, such as "Configs[3] (Name)", so an entry without an id
    // can still be found, as "Configs[3] (none)". typeid sees the concrete config type through the
    // base reference. With error false the issue is a warning.
    void ConfigIssue(bool error, std::size_t index, const Configs::ConfigBase& config, std::string_view key,
                     std::string message) {
        _issues.push_back({error, _configsFile,
                           "Configs[" + std::to_string(index) + "] (" + IdName(config.Id().get()) + ")",
                           ShortTypeName(typeid(config)) + "." + std::string(key), std::move(message)});
    }

    // Every id must be an id asset, and one of the content's when they are given.
    void CheckId(const ScriptableId* id, const std::function<void(std::string)>& fail) {
        // An unset id passes without a word here. The callers report "is not set" themselves, so
        // one gap does not produce two messages.
        if (!id) return;
        const auto* asset = dynamic_cast<const IdAsset*>(id);
        if (!asset) {
            fail("id " + id->Guid().ToString() + " is not an id asset of content/ids");
            return;
        }
        // Without an id library the test ends at the asset's type; whether the asset belongs to
        // the content can't be told then.
        if (!_inputs.Ids) return;
        // Looks the asset up by name and then compares GUIDs, because an id with a familiar name
        // and a different GUID is a different id.
        const auto found = _inputs.Ids->Find(asset->Name());
        if (!found || found->GetGuid() != asset->GetGuid())
            fail("id '" + asset->Name() + "' is not in content/ids (or has another GUID there)");
    }

    // Id providers carry an id; references to id and count providers point at one.
    void CheckProviders() {
        for (Component* component : _components) {
            // The three provider kinds report under the same field name. The lambda refers to the
            // loop's current component and is used up within this pass.
            auto failId = [&](std::string message) { SceneError(*component, "Id", std::move(message)); };
            if (auto* p = dynamic_cast<LevelObjectPersistenceIdProvider*>(component)) {
                if (!p->Id()) SceneError(*p, "Id", "is not set");
                CheckId(p->Id().get(), failId);
            } else if (auto* u = dynamic_cast<UnlockerPersistenceIdProvider*>(component)) {
                if (!u->Id()) SceneError(*u, "Id", "is not set");
                CheckId(u->Id().get(), failId);
            } else if (auto* pp = dynamic_cast<ProductPersistenceIdProvider*>(component)) {
                if (!pp->Id()) SceneError(*pp, "Id", "is not set");
                CheckId(pp->Id().get(), failId);
            }

            // The stations' own provider fields are required; other
            // components may leave theirs to a default (most often the
            // provider on their own object).
            const bool requiresProviders =
                dynamic_cast<ProductsStackInitializer*>(component) || dynamic_cast<ProductSender*>(component) ||
                dynamic_cast<ProductGenerator*>(component) || dynamic_cast<ProductConverter*>(component) ||
                dynamic_cast<ConcreteProductReceiverTick*>(component) || dynamic_cast<ExchangerReceiveModule*>(component) ||
                dynamic_cast<ProductExchanger*>(component) || dynamic_cast<ProductPersistentComponentProvider*>(component) ||
                dynamic_cast<OutProductPersistentComponentProvider*>(component);
            const bool levelObject = dynamic_cast<LevelObjectBehaviourBase*>(component) != nullptr;
            Refs refs(*component);
            for (const auto& reference : refs.All()) {
                const std::string_view key = LastKey(reference.Path);
                // Tests the ending so that prefixed fields count too:
                // "InProductPersistenceIdProvider" is covered as well as the plain name. Unrelated
                // references, such as a pile or a tick, are skipped.
                if (!EndsWith(key, "PersistenceIdProvider") && !EndsWith(key, "PersistentComponentProvider")) continue;
                if (!reference.Target) {
                    // A level object's own "PersistenceIdProvider" defaults to its object's provider.
                    if (requiresProviders && !(levelObject && reference.Path == "PersistenceIdProvider"))
                        SceneError(*component, reference.Path, "is not set, or points at an object that is gone");
                    // There is no target to look into. For a component outside the required list,
                    // an empty reference counts as a wish for the default and is not reported.
                    continue;
                }
                auto* target = const_cast<Tracked*>(reference.Target);
                const ScriptableId* id = nullptr;
                // Tells "a provider whose Id is empty" from "not an id provider at all". Both
                // leave the id null, but a count provider has no Id of its own to complain about
                // here.
                bool isIdProvider = true;
                if (auto* p = dynamic_cast<LevelObjectPersistenceIdProvider*>(target)) id = p->Id().get();
                else if (auto* u = dynamic_cast<UnlockerPersistenceIdProvider*>(target)) id = u->Id().get();
                else if (auto* pp = dynamic_cast<ProductPersistenceIdProvider*>(target)) id = pp->Id().get();
                else isIdProvider = false;
                // The empty provider is also reported on its own if it lies under the root. This
                // second message names the field that depends on it, and it covers a provider
                // placed elsewhere in the scene.
                if (isIdProvider && !id) {
                    auto* targetComponent = dynamic_cast<Component*>(target);
                    SceneError(*component, reference.Path,
                               "names '" + (targetComponent ? PathOf(targetComponent->GetGameObject()) : std::string("?")) +
                                   "', whose Id is not set");
                }
            }

            // Asks the object for the id it ends up with, after any default, instead of looking at
            // the field. An empty field is therefore fine as long as the object can find its id in
            // another way.
            if (auto* object = dynamic_cast<LevelObjectBehaviourBase*>(component)) {
                if (!object->GetLevelObjectId())
                    SceneError(*component, "PersistenceIdProvider",
                               "names no id: set it, or give the object a LevelObjectPersistenceIdProvider with an Id");
            } else if (auto* unlocker = dynamic_cast<Unlocker*>(component)) {
                if (!unlocker->GetLevelObjectId())
                    SceneError(*component, "PersistenceIdProvider",
                               "names no id: set it, or give the object an UnlockerPersistenceIdProvider with an Id");
            }
        }
    }

    // Null covers both a missing provider and a provider without an id; callers record it as a use
    // with no product.
    static std::shared_ptr<const ProductPersistenceId> ProductAt(const Refs& refs, std::string_view key) {
        auto* provider = refs.Get<ProductPersistenceIdProvider>(key);
        return provider ? provider->Id() : nullptr;
    }

    // The count a count provider hands out: its kind and whose id keys it.
    static std::optional<std::pair<CountKind, std::shared_ptr<const LevelObjectPersistenceId>>> CountOf(
        Component* provider) {
        if (!provider) return std::nullopt;
        std::optional<CountKind> kind;
        // Output is tested first, so a provider that matched both types would count as Out.
        // Anything else leaves the kind empty.
        if (dynamic_cast<OutProductPersistentComponentProvider*>(provider)) kind = CountKind::Out;
        else if (dynamic_cast<ProductPersistentComponentProvider*>(provider)) kind = CountKind::Plain;
        if (!kind) return std::nullopt; // a count that lives only while the game runs
        // The Refs is temporary, but the pointer it gives belongs to the scene and stays good
        // after this line. Without an id the count can't be matched with others, so no count is
        // returned.
        auto* idProvider = Refs(*provider).Get<LevelObjectPersistenceIdProvider>("PersistenceIdProvider");
        if (!idProvider || !idProvider->Id()) return std::nullopt;
        return std::make_pair(*kind, idProvider->Id());
    }

    // For stations that reach their count through a provider component instead of their own id. If
    // the provider gives no saved count, no use is recorded and the later count and recycling
    // checks don't see the station. The product field is the one named in messages.
    void AddProviderUse(Component& station, const Refs& refs, std::string_view providerKey, std::string_view productKey) {
        auto count = CountOf(refs.Get<Component>(providerKey));
        if (!count) return;
        _uses.push_back({count->second, count->first, ProductAt(refs, productKey), false,
                         PathOf(station.GetGameObject()), station.TypeTag() + "." + std::string(productKey)});
    }

    // For stations whose count is keyed by their own level-object id, which is why the kind has to
    // be passed in. The initialiser flag is false unless the caller says otherwise.
    void AddOwnUse(LevelObjectBehaviourBase& station, CountKind kind, std::shared_ptr<const ProductPersistenceId> product,
                   std::string field, bool initialiser = false) {
        auto id = station.GetLevelObjectId();
        if (!id) return; // reported by CheckProviders
        _uses.push_back({std::move(id), kind, std::move(product), initialiser, PathOf(station.GetGameObject()),
                         station.TypeTag() + "." + field});
    }

    void CollectCountUses() {
        for (Component* component : _components) {
            if (auto* initialiser = dynamic_cast<ProductsStackInitializer*>(component)) {
                Refs refs(*initialiser);
                if (!refs.Get<ItemsStacking::ProductsStack>("ProductsStack"))
                    SceneError(*initialiser, "ProductsStack", "no pile is set to rebuild");
                // Starts from the plain kind and lets the two more specific initialiser types
                // override it, so an initialiser of neither type rebuilds a plain count.
                CountKind kind = CountKind::Plain;
                if (dynamic_cast<InProductsStackInitializer*>(initialiser)) kind = CountKind::In;
                if (dynamic_cast<OutProductsStackInitializer*>(initialiser)) kind = CountKind::Out;
                AddOwnUse(*initialiser, kind, ProductAt(refs, "ProductPersistenceIdProvider"), "ProductPersistenceIdProvider",
                          true);
            } else if (auto* receiver = dynamic_cast<ProductReceiver*>(component)) {
                Refs refs(*receiver);
                std::shared_ptr<const ProductPersistenceId> product;
                // With another kind of tick the product stays null, which stands for a receiver
                // that takes any product. A concrete tick without a product gives the same null.
                if (auto* tick = refs.Get<ConcreteProductReceiverTick>("Tick"))
                    product = ProductAt(Refs(*tick), "ProductPersistenceIdProvider");
                // A receiver in front of a converter fills the converter's input count. With the
                // same id on both, its use and the converter's input use refer to one count.
                const bool converter = dynamic_cast<ConverterProductReceiver*>(receiver) != nullptr;
                AddOwnUse(*receiver, converter ? CountKind::In : CountKind::Plain, product, "Tick");
            } else if (auto* converter = dynamic_cast<ProductConverter*>(component)) {
                // A converter is recorded twice under one id, once for the product it takes in and
                // once for the product it gives out. Since the kinds differ, the two products may
                // differ without counting as a clash.
                Refs refs(*converter);
                AddOwnUse(*converter, CountKind::In, ProductAt(refs, "InProductPersistenceIdProvider"),
                          "InProductPersistenceIdProvider");
                AddOwnUse(*converter, CountKind::Out, ProductAt(refs, "OutProductPersistenceIdProvider"),
                          "OutProductPersistenceIdProvider");
            } else if (auto* exchanger = dynamic_cast<ProductExchanger*>(component)) {
                AddOwnUse(*exchanger, CountKind::Plain, ProductAt(Refs(*exchanger), "SendingProductPersistenceIdProvider"),
                          "SendingProductPersistenceIdProvider");
            } else if (dynamic_cast<ProductSender*>(component) || dynamic_cast<ProductGenerator*>(component) ||
                       dynamic_cast<ExchangerReceiveModule*>(component) || dynamic_cast<FishExchanger*>(component)) {
                Refs refs(*component);
                AddProviderUse(*component, refs, "ProductPersistentComponentProvider", "ProductPersistenceIdProvider");
            }
        }
    }

    // Initialisers sit on a station using their kind of count; one count,
    // one product.
    void CheckCounts() {
        CollectCountUses();
        for (const CountUse& use : _uses) {
            if (!use.IsInitialiser) continue;
            // Without a product the pile can't be rebuilt, so this is reported and the search for
            // a serving station is skipped, leaving one message per gap.
            if (!use.Product) {
                _issues.push_back({true, _sceneFile, use.Object, use.Field, "no product is set for the rebuilt pile"});
                continue;
            }
            // Both id and kind must match, and the other use must not be an initialiser: two
            // initialisers reading one count do not vouch for each other.
            const bool served = std::any_of(_uses.begin(), _uses.end(), [&](const CountUse& other) {
                return !other.IsInitialiser && other.Kind == use.Kind && SameId(other.Id.get(), use.Id.get());
            });
            if (!served) {
                std::string message = "reads the " + std::string(KindName(use.Kind)) + " of id '" + IdName(use.Id.get()) +
                                      "', which no station keeps";
                // Adds a hint about the likely mix-up. If an initialiser reads the input count of
                // an id whose receiver keeps a plain count, the message names that receiver and
                // its plain count. One hint is enough, so the search stops at the first station
                // with the id.
                for (const CountUse& other : _uses)
                    if (!other.IsInitialiser && SameId(other.Id.get(), use.Id.get())) {
                        message += " (" + other.Object + " keeps its " + std::string(KindName(other.Kind)) + ")";
                        break;
                    }
                _issues.push_back({true, _sceneFile, use.Object, use.Field, message});
            }
        }
        // A converter's id keeps its input and output counts; a plain count
        // on it is one the converter never reads, and an input or output
        // count on an id without a converter is one nothing converts.
        for (const CountUse& use : _uses) {
            if (use.IsInitialiser) continue;
            const CountUse* converterUse = nullptr;
            const CountUse* plainUse = nullptr;
            // Looks through the uses for the first plain keeper and the first converter with the
            // same id. The current use is part of the search, so a converter finds itself and its
            // own two uses pass the test below.
            for (const CountUse& other : _uses) {
                if (other.IsInitialiser || !SameId(other.Id.get(), use.Id.get())) continue;
                if (other.Kind == CountKind::Plain) {
                    if (!plainUse) plainUse = &other;
                } else if (other.Field.rfind("ProductConverter.", 0) == 0 && !converterUse) {
                    converterUse = &other;
                }
            }
            if (use.Kind == CountKind::Plain && converterUse) {
                _issues.push_back({true, _sceneFile, use.Object, use.Field,
                                   "keeps the " + std::string(KindName(use.Kind)) + " of id '" + IdName(use.Id.get()) +
                                       "', which the converter " + converterUse->Object +
                                       " does not read (it keeps the input and output counts)"});
            } else if (use.Kind != CountKind::Plain && !converterUse) {
                _issues.push_back({true, _sceneFile, use.Object, use.Field,
                                   "keeps the " + std::string(KindName(use.Kind)) + " of id '" + IdName(use.Id.get()) +
                                       "', but no converter has that id" +
                                       (plainUse ? " (" + plainUse->Object + " keeps its plain count)" : std::string())});
            }
        }
        // Compares a use with the earliest use of the same count that names a product.
        // Initialisers take part as well, so a pile rebuilt with the wrong product is caught. If
        // uses 0, 1 and 2 of one count name fish, nothing and crates, use 1 is skipped and use 2
        // is reported against use 0.
        for (std::size_t i = 0; i < _uses.size(); ++i) {
            const CountUse& use = _uses[i];
            if (!use.Product) continue;
            for (std::size_t j = 0; j < i; ++j) {
                const CountUse& first = _uses[j];
                if (!first.Product || first.Kind != use.Kind || !SameId(first.Id.get(), use.Id.get())) continue;
                if (!SameId(first.Product.get(), use.Product.get())) {
                    _issues.push_back({true, _sceneFile, use.Object, use.Field,
                                       "shares the " + std::string(KindName(use.Kind)) + " of id '" + IdName(use.Id.get()) +
                                           "' with " + first.Object + ", which keeps '" + IdName(first.Product.get()) +
                                           "' in it, but names '" + IdName(use.Product.get()) + "'"});
                }
                // Stops at that earliest use whether or not the products agree, so a use gives at
                // most one message and later ones are measured against the same reference.
                break;
            }
        }
    }

    // Whatever a pile holds must be recyclable when a character drops it,
    // unless the wallet holds it as a currency.
    void CheckRecycling() {
        // With no recycling rule to ask, the check is left out; otherwise each product would look
        // like one that can't be recycled.
        if (!_inputs.CanRecycle) return;
        // Plain pointers are enough: the products are kept alive by the shared pointers in the use
        // list.
        std::vector<const ProductPersistenceId*> reported;
        for (const CountUse& use : _uses) {
            const ProductPersistenceId* product = use.Product.get();
            if (!product) continue;
            if (_inputs.IsCurrency && _inputs.IsCurrency(*product)) continue;
            if (_inputs.CanRecycle(*product)) continue;
            // The fault lies with the product and not the station, so it is reported once, at the
            // first use that names it, however many piles hold it.
            if (std::any_of(reported.begin(), reported.end(), [&](const auto* p) { return SameId(p, product); })) continue;
            reported.push_back(product);
            _issues.push_back({true, _sceneFile, use.Object, use.Field,
                               "'" + IdName(product) +
                                   "' is in neither recycling list (ProductRecycleInstaller.Params) nor a currency"});
        }
    }

    // Climbs from the second object to the root and compares addresses. An object counts as its
    // own ancestor here, so switching the unlocker's own object is caught along with switching a
    // parent.
    static bool IsSelfOrAncestor(const GameObject* candidate, const GameObject& of) {
        for (const GameObject* o = &of; o; o = o->Parent())
            if (o == candidate) return true;
        return false;
    }

    void CheckUnlockers() {
        for (Component* component : _components) {
            auto* unlocker = dynamic_cast<Unlocker*>(component);
            if (!unlocker) continue;
            const GameObject& own = unlocker->GetGameObject();
            Refs refs(*unlocker);
            for (const auto& reference : refs.All()) {
                const std::string_view key = LastKey(reference.Path);
                // Reads the three lists by their last key, so entries such as "TargetViews[0]" are
                // all covered. Other references of the unlocker are of no concern here.
                if (key != "TargetObjects" && key != "TargetViews" && key != "TargetGameObjects") continue;
                auto* target = const_cast<Tracked*>(reference.Target);
                if (!target) continue;
                const GameObject* object = dynamic_cast<GameObject*>(target);
                // A list entry may be a game object or a component on one. For a component, the
                // object that carries it is what gets compared.
                if (auto* targetComponent = dynamic_cast<Component*>(target)) object = &targetComponent->GetGameObject();
                // Views are exempt because a view normally sits on the unlocker itself. In the
                // other two lists, the unlocker's own object would be held back by the unlocker on
                // it.
                if (key != "TargetViews" && object == &own) {
                    SceneError(*unlocker, reference.Path, "lists the unlocker's own object among what it holds back");
                }
                auto* activation = dynamic_cast<UnlockerActivationView*>(target);
                // An activation view is followed from whichever of the three lists names it. Its
                // own two object lists are then read the same way.
                if (!activation) continue;
                Refs viewRefs(*activation);
                for (const auto& switched : viewRefs.All()) {
                    const std::string_view listKey = LastKey(switched.Path);
                    if (listKey != "GosWhenNotLocking" && listKey != "GosWhenLocking") continue;
                    const auto* switchedObject = dynamic_cast<const GameObject*>(switched.Target);
                    // Switching an object affects what is below it, so a parent of the unlocker is
                    // as much a problem as the unlocker's object. The issue is placed on the view,
                    // where the entry has to be changed, and names the unlocker that lists it.
                    if (switchedObject && IsSelfOrAncestor(switchedObject, own)) {
                        _issues.push_back({true, _sceneFile, PathOf(activation->GetGameObject()),
                                           activation->TypeTag() + "." + switched.Path,
                                           "switches '" + PathOf(*switchedObject) + "', which holds its own unlocker " +
                                               PathOf(own) + " (listed in its " + reference.Path + ")"});
                    }
                }
            }
        }
    }

    // Returns the position and not the config because messages quote it. Empty slots are skipped,
    // and with two configs under one id the first one wins. Missing configs and an unknown id give
    // the same empty result, so callers that care test for the configs first.
    std::optional<std::size_t> FindConfig(const ScriptableId* id) const {
        if (!_inputs.Configs || !id) return std::nullopt;
        const auto& configs = _inputs.Configs->Configs();
        for (std::size_t i = 0; i < configs.size(); ++i)
            if (configs[i] && SameId(configs[i]->Id().get(), id)) return i;
        return std::nullopt;
    }

    template <class TConfig>
    void RequireConfig(const Component& object, const ScriptableId* id, std::string_view kindName) {
        // Without config data there is nothing to compare, and a missing id has its own message
        // from the provider check.
        if (!_inputs.Configs || !id) return;
        const auto index = FindConfig(id);
        if (!index) {
            SceneError(object, "PersistenceIdProvider",
                       "id '" + IdName(id) + "' has no config in " + _configsFile + " (it needs a " + std::string(kindName) + ")");
            return;
        }
        const auto& config = _inputs.Configs->Configs()[*index];
        // The wanted type may be an interface, so more than one config class can satisfy a
        // receiver. The kind name passed in appears in the message and plays no part in the test.
        // The config can't be null here, since the search skips empty slots.
        if (!dynamic_cast<const TConfig*>(config.get())) {
            SceneError(object, "PersistenceIdProvider",
                       "the config of id '" + IdName(id) + "' (" + _configsFile + ": Configs[" + std::to_string(*index) +
                           "]) is a " + ShortTypeName(typeid(*config)) + ", not a " + std::string(kindName));
        }
    }

    void CheckObjectConfigs() {
        for (Component* component : _components) {
            if (auto* object = dynamic_cast<LevelObjectBehaviourBase*>(component)) {
                // Kept in a local shared pointer so that the plain pointers passed on below stay
                // valid for the whole chain.
                const auto id = object->GetLevelObjectId();
                // The first matching type decides, and an object of none of these types needs no
                // config. A new station type that reads a config needs its own branch here, or a
                // missing config goes unnoticed.
                if (dynamic_cast<ProductGenerator*>(object))
                    RequireConfig<Configs::ProductGeneratorConfig>(*object, id.get(), "ProductGeneratorConfig");
                else if (dynamic_cast<ProductConverter*>(object))
                    RequireConfig<Configs::ProductConverterConfig>(*object, id.get(), "ProductConverterConfig");
                else if (dynamic_cast<ProductReceiver*>(object))
                    RequireConfig<Configs::IHaveProductReceiverConfig>(*object, id.get(), "receiver's config");
                else if (dynamic_cast<ProductThrowAwayReceiver*>(object))
                    RequireConfig<Configs::ProductThrowAwayReceiverConfig>(*object, id.get(), "ProductThrowAwayReceiverConfig");
                else if (dynamic_cast<Departures::DepartureArea*>(object))
                    RequireConfig<Configs::IDepartureAreaConfig>(*object, id.get(), "DepartureAreaConfig");
            } else if (auto* unlocker = dynamic_cast<Unlocker*>(component)) {
                // The price config is needed by the spending core, so an unlocker without that
                // core on its own object is left alone.
                if (unlocker->GetGameObject().GetComponent<ProductSpendUnlockerCore>())
                    RequireConfig<Configs::ProductSpendUnlockerConfig>(*unlocker, unlocker->GetLevelObjectId().get(),
                                                                       "ProductSpendUnlockerConfig");
            }
        }
    }

    // Searches the components under the level root, so an area elsewhere in the scene doesn't
    // count. A null id matches no area.
    bool IsDepartureArea(const ScriptableId* id) const {
        return std::any_of(_components.begin(), _components.end(), [&](Component* component) {
            auto* area = dynamic_cast<Departures::DepartureArea*>(component);
            return area && SameId(area->GetLevelObjectId().get(), id);
        });
    }

    // Used for both the level tables and the prepended flights; the key carries the place so far.
    // A zero amount in the second product of the first level is reported under
    // "LevelConfigs[0].FlightConditions.ProductConditions[1].Amount".
    void CheckFlightConditions(std::size_t index, const Configs::ConfigBase& config, const std::string& key,
                               const Configs::FlightConditions& conditions) {
        if (conditions.SeatCount() < 1)
            ConfigIssue(true, index, config, key + ".SeatCount", std::to_string(conditions.SeatCount()) + " is below 1");
        if (conditions.ProductConditions().empty())
            ConfigIssue(true, index, config, key + ".ProductConditions", "lists no product");
        for (std::size_t i = 0; i < conditions.ProductConditions().size(); ++i) {
            const auto& condition = conditions.ProductConditions()[i];
            const std::string at = key + ".ProductConditions[" + std::to_string(i) + "]";
            // An unset product gives one message, because the id check that follows passes null
            // without comment.
            if (!condition.ProductPersistenceId()) ConfigIssue(true, index, config, at + ".ProductPersistenceId", "is not set");
            CheckId(condition.ProductPersistenceId().get(),
                    [&](std::string m) { ConfigIssue(true, index, config, at + ".ProductPersistenceId", std::move(m)); });
            if (condition.Amount() < 1)
                ConfigIssue(true, index, config, at + ".Amount", std::to_string(condition.Amount()) + " is below 1");
        }
    }

    void CheckConfigRanges() {
        // Ranges are checked for the whole config list, whether or not an object in the scene uses
        // the entry.
        if (!_inputs.Configs) return;
        const auto& configs = _inputs.Configs->Configs();
        for (std::size_t i = 0; i < configs.size(); ++i) {
            const Configs::ConfigBase* config = configs[i].get();
            if (!config) continue;
            auto fail = [&](std::string_view key, std::string message) { ConfigIssue(true, i, *config, key, std::move(message)); };
            auto above0 = [&](std::string_view key, double value) {
                // Written as "not above 0" so that NaN fails too; a plain "value <= 0" would let
                // it through. A value of 0 gives "0 must be above 0".
                if (!(value > 0)) fail(key, Number(value) + " must be above 0");
            };
            if (!config->Id()) fail("Id", "is not set");
            CheckId(config->Id().get(), [&](std::string m) { fail("Id", std::move(m)); });

            if (const auto* spend = dynamic_cast<const Configs::ProductSpendUnlockerConfig*>(config)) {
                // A price of 0 is allowed, unlike the intervals and amounts in the other branches,
                // which must be above 0.
                if (spend->Amount() < 0) fail("Amount", "the price " + std::to_string(spend->Amount()) + " is below 0");
            } else if (const auto* generator = dynamic_cast<const Configs::ProductGeneratorConfig*>(config)) {
                above0("Interval", generator->Interval());
                above0("Amount", generator->Amount());
                above0("MaxAmount", generator->MaxAmount());
            } else if (const auto* converter = dynamic_cast<const Configs::ProductConverterConfig*>(config)) {
                above0("Interval", converter->Interval());
                above0("FromAmount", converter->FromAmount());
                above0("ToAmount", converter->ToAmount());
            } else if (const auto* character = dynamic_cast<const Configs::CharacterConfig*>(config)) {
                above0("ReceiveProductInterval", character->ReceiveProductInterval());
                above0("SendProductInterval", character->SendProductInterval());
            } else if (const auto* customers = dynamic_cast<const Configs::CustomerGeneratorConfig*>(config)) {
                above0("Interval", customers->Interval());
                // The three tests guard different mistakes: no id, an id that no departure area
                // under the root carries, and an id foreign to the content. The last two can both
                // apply to one id, which then gives two messages.
                if (!customers->DepartureAreaId()) fail("DepartureAreaId", "is not set");
                else if (!IsDepartureArea(customers->DepartureAreaId().get()))
                    fail("DepartureAreaId", "'" + IdName(customers->DepartureAreaId().get()) +
                                                "' is the id of no departure area under " + PathOf(_root));
                CheckId(customers->DepartureAreaId().get(), [&](std::string m) { fail("DepartureAreaId", std::move(m)); });
            } else if (const auto* area = dynamic_cast<const Configs::DepartureAreaConfig*>(config)) {
                const auto& levels = area->GetLevelConfigs();
                for (std::size_t l = 0; l < levels.size(); ++l)
                    CheckFlightConditions(i, *config, "LevelConfigs[" + std::to_string(l) + "].FlightConditions",
                                          levels[l].FlightConditions());
                const auto& prepending = area->GetPrependingFlightConditions();
                for (std::size_t p = 0; p < prepending.size(); ++p)
                    CheckFlightConditions(i, *config, "PrependingFlightConditions[" + std::to_string(p) + "]", prepending[p]);
                // Checks the two upgrade tables named here and no others; a further kind has to be
                // added to this list to be checked.
                for (auto kind : {Configs::DepartureAreaUpgradeKind::AssistantGateServiceDuration,
                                  Configs::DepartureAreaUpgradeKind::AssistantMoveSpeed}) {
                    // A table the area does not list has nothing to check.
                    const std::vector<Configs::NumberUpgradeConfig>* found = nullptr;
                    try {
                        // Takes the address of the table inside the config, because a reference
                        // could not be declared before the try and bound within it. The pointer is
                        // used while the config is alive.
                        found = &area->GetNumberUpgradeConfigs(kind);
                    } catch (const ArgumentOutOfRange&) {
                        // Moves on to the next upgrade kind; it does not leave the config.
                        continue;
                    }
                    const auto& table = *found;
                    for (std::size_t n = 0; n < table.size(); ++n)
                        above0("NumberConfigs(" + std::string(Configs::EnumName(kind)) + ").Configs[" + std::to_string(n) +
                                   "].Value",
                               table[n].ValueAsFloat());
                }
            }
        }
    }

    void CheckUpgradeTables() {
        const auto* upgrades = _inputs.UpgradesConfig;
        if (!upgrades) return;
        // Uses the config's own name when it has one, so the message points at the file under that
        // name; otherwise it gives "data/GameplayUpgradesConfig.json".
        const std::string file = "data/" + (upgrades->Name().empty() ? std::string("GameplayUpgradesConfig") : upgrades->Name()) + ".json";
        const auto& entries = upgrades->Entries();
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const auto kind = entries[e].UpgradeKind();
            const auto& table = entries[e].Configs();
            for (std::size_t n = 0; n < table.size(); ++n) {
                const std::string field = "Entries[" + std::to_string(e) + "].Configs[" + std::to_string(n) + "]";
                const std::string object = "GameplayUpgradesConfig (" + std::string(Configs::EnumName(kind)) + ")";
                // A free upgrade is fine, while its value must be above 0. The tests are
                // independent, so a row with price -5 and value 0 gives two messages.
                if (table[n].UpgradePrice() < 0)
                    _issues.push_back({true, file, object, field + ".UpgradePrice",
                                       "the price " + std::to_string(table[n].UpgradePrice()) + " is below 0"});
                if (!(table[n].ValueAsFloat() > 0))
                    _issues.push_back({true, file, object, field + ".Value",
                                       Number(table[n].ValueAsFloat()) + " must be above 0"});
            }
        }
    }

    // A config under a level-object id that nothing in the scene carries is
    // dead tuning: most likely a typo or a removed station.
    void CheckUnusedConfigs() {
        if (!_inputs.Configs) return;
        std::vector<const ScriptableId*> used;
        // Walks the whole scene and not just the level root, unlike the other checks. An id
        // carried outside the level is still in use, and its config must not be called unused.
        for (GameObject* top : _root.GetScene().RootObjects())
            for (GameObject* object : Subtree(*top))
                for (std::size_t c = 0; c < object->ComponentCount(); ++c) {
                    Component& component = object->ComponentAt(c);
                    // A provider without an id adds null to the list, which does no harm because
                    // null matches no id.
                    if (auto* p = dynamic_cast<LevelObjectPersistenceIdProvider*>(&component)) used.push_back(p->Id().get());
                    if (auto* u = dynamic_cast<UnlockerPersistenceIdProvider*>(&component)) used.push_back(u->Id().get());
                }
        const auto& configs = _inputs.Configs->Configs();
        for (std::size_t i = 0; i < configs.size(); ++i) {
            const Configs::ConfigBase* config = configs[i].get();
            // Configs filed under another kind of id are passed over, since not finding such an id
            // on an object proves nothing. The cast of a missing id gives null as well, so a
            // config without an id is skipped here; the range check reports it.
            if (!config || !dynamic_cast<const LevelObjectPersistenceId*>(config->Id().get())) continue;
            if (std::any_of(used.begin(), used.end(), [&](const ScriptableId* id) { return SameId(id, config->Id().get()); }))
                continue;
            // Passed as a warning, because an unused config doesn't stop the level from running.
            ConfigIssue(false, i, *config, "Id", "no object in the scene carries the id '" + IdName(config->Id().get()) + "'");
        }
    }

    GameObject& _root;
    const LevelLinkInputs& _inputs;
    std::string _sceneFile;
    std::string _configsFile;
    std::vector<Component*> _components;
    // Filled by the count check and read again by the recycling check. Entries are only added, and
    // their order decides which of two clashing stations is named as the first.
    std::vector<CountUse> _uses;
    std::vector<LevelLinkIssue> _issues;
};

} // namespace

// Shares ownership of what it is given. Null pointers are accepted: the checks that need the
// missing part are then left out.
LevelLinkValidator::LevelLinkValidator(std::shared_ptr<const Configs::ConfigsData> configs,
                                       std::shared_ptr<Configs::GameplayUpgradesConfig> upgradesConfig,
                                       std::shared_ptr<Products::ICommonProductStorage> wallet)
    : _configs(std::move(configs)), _upgradesConfig(std::move(upgradesConfig)), _wallet(std::move(wallet)) {}

// Reports without logging or throwing, and with inputs chosen by the caller. The checker exists
// for this one call, so the references it keeps to the arguments don't outlive them.
std::vector<LevelLinkIssue> LevelLinkValidator::Validate(GameObject& root, const LevelLinkInputs& inputs) {
    return Validation(root, inputs).Run();
}

// Sets neither a scene file name nor an id library. With the defaults of LevelLinkInputs left in
// place for those two, the rest of the inputs come from the injected objects and the scene.
void LevelLinkValidator::Check(GameObject& levelRoot) {
    LevelLinkInputs inputs;
    inputs.Configs = _configs.get();
    inputs.UpgradesConfig = _upgradesConfig.get();
    std::vector<const ProductRecycleInstaller*> recyclers;
    // Starts from the scene's root objects, so an installer placed outside the level is found as
    // well.
    for (GameObject* top : levelRoot.GetScene().RootObjects())
        for (ProductRecycleInstaller* installer : top->GetComponentsInChildren<ProductRecycleInstaller>(true))
            recyclers.push_back(installer);
    // Without an installer the rule stays unset and the recycling check is skipped, instead of
    // reporting each product in the level.
    if (!recyclers.empty()) {
        // The list is copied into the function, but the installers themselves are not. The
        // function is therefore good for as long as those scene objects live, which covers the
        // call below.
        inputs.CanRecycle = [recyclers](const ProductPersistenceId& id) {
            // One list of one installer is enough: a product that may be thrown back in one place
            // and appears nowhere else still passes.
            return std::any_of(recyclers.begin(), recyclers.end(), [&](const ProductRecycleInstaller* installer) {
                return ProductRecycleParams::Contains(installer->Params().ThrowAwayProducts(), id) ||
                       ProductRecycleParams::Contains(installer->Params().ThrowBackProducts(), id);
            });
        };
    }
    if (_wallet) {
        // Copies the shared pointer, so the function keeps the wallet alive and does not depend on
        // this validator.
        inputs.IsCurrency = [wallet = _wallet](const ProductPersistenceId& id) {
            std::shared_ptr<Persistence::ProductPersistentComponent> currency;
            // Asks for success and for a count that is really there; a successful answer with an
            // empty pointer does not make the product a currency.
            return wallet->TryGet(id, currency) && currency;
        };
    }
    std::string errors;
    int errorCount = 0;
    // Goes through the complete list before giving up, so the designer sees the errors together.
    // Two errors give "The level is wired wrong (2 problems):" followed by an indented line for
    // each.
    for (const LevelLinkIssue& issue : Validate(levelRoot, inputs)) {
        if (!issue.IsError) {
            // A warning is logged and left out of the error count, so a level with nothing but
            // warnings starts normally.
            Log::Warning("Level link check: " + issue.ToString());
            continue;
        }
        ++errorCount;
        errors += "\n  " + issue.ToString();
    }
    // Refused rather than failed: the gameplay scene does not start
    // half-wired, and the start-up screen shows the list.
    if (errorCount > 0)
        throw SceneStartRefused("The level is wired wrong (" + std::to_string(errorCount) +
                               (errorCount == 1 ? " problem):" : " problems):") + errors);
}

} // namespace Brackwell::Dockmere::Level
