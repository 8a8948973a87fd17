/*
 * Carries one binding scope from filling to disposal. Bindings gather in _bindings while the scope
 * is open, and Build checks them and indexes them by contract type. A lookup then goes through
 * Find, which picks a binding, and Materialise, which makes its object or returns the cached one.
 * Disposable objects are noted in _created as they are made, so that teardown can walk them
 * backwards.
 */
#include "platform/di/Container.hpp"

#include <algorithm>
#include <string>

#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/SceneStartRefused.hpp"

namespace Brackwell::Platform {

std::shared_ptr<Container> Container::CreateRoot() { return std::make_shared<Container>(Passkey{}, nullptr); }

Container::Container(Passkey, std::shared_ptr<Container> parent) : Resolver(*this), _parent(std::move(parent)) {}

Container::~Container() { Dispose(); }

std::shared_ptr<Container> Container::CreateChild() {
    if (_disposed) throw ObjectDisposed("A disposed container cannot create a child scope");
    // The child owns its parent while the parent only watches the child through a weak_ptr, so the
    // two form no ownership cycle and a parent outlives its child scopes.
    auto child = std::make_shared<Container>(Passkey{}, shared_from_this());
    std::erase_if(_children, [](const std::weak_ptr<Container>& c) { return c.expired(); });
    _children.push_back(child);
    return child;
}

void Container::CheckOpenForBindings() const {
    if (_disposed) throw ObjectDisposed("The container is disposed");
    if (_built) throw InvalidOperation("Bindings cannot be added after the container is built");
}

void Container::CheckResolvable() const {
    if (_disposed) throw ObjectDisposed("The container is disposed");
    if (!_built) {
        throw InvalidOperation("The container cannot resolve before it is built: its installers have not all run");
    }
}

void Container::Install(IInstaller& installer) {
    CheckOpenForBindings();
    installer.InstallBindings(*this);
}

// Everything is checked into a local index first, so a throw leaves the scope open with no binding
// locked. A binding with two contracts gets two entries, {binding, 0} and {binding, 1}, which
// share one object unless it is transient.
void Container::Build() {
    CheckOpenForBindings();
    std::unordered_map<std::type_index, std::vector<Entry>> index;
    for (const auto& binding : _bindings) {
        if (binding->Contracts.empty()) {
            throw InvalidOperation("The binding of '" + binding->Impl.Name() +
                                   "' lists no types to answer; use To, ToSelf or ToSelfAnd");
        }
        if (!binding->Create) {
            throw InvalidOperation("'" + binding->Impl.Name() +
                                   "' has no constructor recipe; bind it FromInstance or FromFactory");
        }
        for (std::size_t i = 0; i < binding->Contracts.size(); ++i) {
            index[binding->Contracts[i].Type.Index()].push_back({binding.get(), i});
        }
    }
    for (const auto& binding : _bindings) binding->Locked = true;
    _index = std::move(index);
    _built = true;
}

// A conditional binding that serves the requester beats plain ones: one match beside two plain
// bindings is returned, while two plain bindings alone throw. A conditional that does not serve is
// ignored, so the result may be null and the caller moves on to the parent scope.
const Container::Entry* Container::Find(const TypeKey& type, const std::optional<TypeKey>& requester) const {
    auto found = _index.find(type.Index());
    if (found == _index.end()) return nullptr;
    const Entry* conditional = nullptr;
    const Entry* plain = nullptr;
    int conditionalCount = 0;
    int plainCount = 0;
    for (const auto& entry : found->second) {
        if (entry.Source->WhenInjectedInto) {
            if (entry.Source->Serves(requester)) {
                conditional = &entry;
                ++conditionalCount;
            }
        } else {
            plain = &entry;
            ++plainCount;
        }
    }
    if (conditionalCount > 1 || (conditionalCount == 0 && plainCount > 1)) {
        throw InvalidOperation("Several bindings answer '" + type.Name() +
                               "' in one scope; resolve them with ResolveAll");
    }
    return conditional ? conditional : plain;
}

std::shared_ptr<void> Container::Materialise(Binding& binding, const Resolver& caller) {
    if (!binding.Transient && binding.Instance) return binding.Instance;

    // Instance is set only after Create returns, so a binding requested again during its own
    // making gets past the cache and is caught here. If A needs B and B needs A, the callers are
    // walked from the innermost outwards and the reversed path reads "A -> B -> A".
    for (const Resolver* r = &caller; r; r = r->_parent) {
        if (r->_building != &binding) continue;
        std::vector<std::string> path{binding.Impl.Name()};
        for (const Resolver* p = &caller; p; p = p->_parent) {
            if (p->_building) {
                path.push_back(p->_building->Impl.Name());
            } else if (p->_requester) {
                path.push_back(p->_requester->Name());
            }
        }
        std::reverse(path.begin(), path.end());
        std::string message = "Circular dependency:";
        for (std::size_t i = 0; i < path.size(); ++i) message += (i ? " -> " : " ") + path[i];
        throw InvalidOperation(message);
    }

    // The context looks up from the scope that owns the binding, not from the caller's, so an
    // object bound in the root is not given a scene's bindings.
    Resolver context(*this, binding.Impl, &binding.Arguments, &caller, &binding);
    std::shared_ptr<void> made = binding.Create(context);
    if (!made) throw InvalidOperation("The binding of '" + binding.Impl.Name() + "' made a null object");
    context.CheckArgumentsUsed();
    if (!binding.Transient) binding.Instance = made;
    // Dependencies made inside Create were recorded before this object, so the backward walk
    // disposes an object before the things it was built from.
    if (binding.AsDisposable) _created.push_back({&binding, binding.AsDisposable(made)});
    return made;
}

void Container::Inject(IInjectable& component) {
    CheckResolvable();
    Resolver context(*this, TypeKey::OfDynamic(component), nullptr, this, nullptr);
    component.Construct(context);
}

void Container::InitializeAll() {
    CheckResolvable();
    if (_initialized) return;
    // Set before the loop, so a nested call, or one made after a refused start, does nothing.
    _initialized = true;
    // The copy keeps the walk valid if an Initialize disposes this scope, which clears _bindings.
    std::vector<std::shared_ptr<Binding>> bindings = _bindings;
    for (const auto& binding : bindings) {
        if (!binding->AsInitializable) continue;
        // A refused start ends the initialisation here, for the scene's loader to report.
        std::exception_ptr refused;
        ErrorGuard::Run(binding->Impl.ShortName(), [&] {
            try {
                std::shared_ptr<void> made = Materialise(*binding, *this);
                std::static_pointer_cast<IInitializable>(binding->AsInitializable(made))->Initialize();
            } catch (const SceneStartRefused&) {
                refused = std::current_exception();
            }
        });
        if (refused) std::rethrow_exception(refused);
    }
}

void Container::Dispose() {
    if (_disposed) return;
    std::vector<std::shared_ptr<void>> keepAlive;
    DisposeInto(keepAlive);
    while (!keepAlive.empty()) keepAlive.pop_back();
}

void Container::DisposeInto(std::vector<std::shared_ptr<void>>& keepAlive) {
    // Set first, so a Dispose that calls back into this container returns at once, and one that
    // tries to resolve gets ObjectDisposed.
    _disposed = true;
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        if (auto child = it->lock(); child && !child->_disposed) {
            child->DisposeInto(keepAlive);
            keepAlive.push_back(std::move(child));
        }
    }
    _children.clear();

    auto created = std::move(_created);
    _created.clear();
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        ErrorGuard::Run(it->Source->Impl.ShortName(),
                        [&] { std::static_pointer_cast<IDisposable>(it->Object)->Dispose(); });
    }
    for (auto& c : created) keepAlive.push_back(std::move(c.Object));
    for (auto& binding : _bindings) {
        keepAlive.push_back(std::move(binding->Instance));
        keepAlive.push_back(std::move(binding));
    }
    _bindings.clear();
    _index.clear();
}

} // namespace Brackwell::Platform
