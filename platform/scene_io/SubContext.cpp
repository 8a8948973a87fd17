/*
 * Runs a nested dependency container for one object's subtree. Construct records the enclosing
 * container; Run, called by Awake or by code, creates a child of it, fills and builds that child,
 * and sends it through the subtree. Construct must therefore come before Run.
 */
#include "platform/scene_io/SubContext.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, SubContext, "SubContext");

std::string_view EnumName(SubContextMode mode) {
    switch (mode) {
    case SubContextMode::OnActivation: return "OnActivation";
    case SubContextMode::ByCode: return "ByCode";
    }
    return {};
}

template <class V>
void SubContext::Fields(V& v) { v.Field("Mode", _mode); }

DOCKMERE_FIELDS(SubContext);

// The link to the parent is weak, so this component does not keep the enclosing container alive;
// Run throws if it has expired.
void SubContext::Construct(Resolver& resolver) { _parent = resolver.Scope().shared_from_this(); }

void SubContext::Awake() {
    // The HasRun test keeps activation from throwing when code has already called Run.
    if (_mode == SubContextMode::OnActivation && !HasRun()) Run();
}

void SubContext::OnDestroy() {
    if (_container) _container->Dispose();
}

void SubContext::Run(const std::function<void(Container&)>& preInstall) {
    if (_container) throw InvalidOperation("The sub-context on '" + GetGameObject().Name() + "' has already run");
    std::shared_ptr<Container> parent = _parent.lock();
    if (!parent) {
        throw InvalidOperation("The sub-context on '" + GetGameObject().Name() +
                               "' was not injected by an enclosing container");
    }
    auto container = parent->CreateChild();
    if (preInstall) preInstall(*container);
    container->Install(GetGameObject().GetComponents<IInstaller>());
    container->Build();
    // Stored only after Build returns, so a throw from preInstall, an installer or Build leaves
    // HasRun false.
    _container = container;
    InjectSubtree(GetGameObject(), *container, this);
    container->InitializeAll();
}

void SubContext::InjectSubtree(GameObject& root, Container& container, const SubContext* owner) {
    auto visit = [&](auto& self, GameObject& object) -> void {
        if (auto* nested = object.GetComponent<SubContext>(); nested && nested != owner) {
            container.Inject(*nested);
            // Returning here skips the nested object's other components and all its children, not
            // just the sub-context itself.
            return;
        }
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            if (&component == owner) continue;
            if (auto* injectable = dynamic_cast<IInjectable*>(&component)) container.Inject(*injectable);
        }
        for (GameObject* child : object.Children()) self(self, *child);
    };
    visit(visit, root);
}

} // namespace Brackwell::Platform
