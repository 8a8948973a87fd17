// An object sub-context (content type "SubContext"): the installer components
// on its object fill a child of the enclosing container, and only that child
// injects the object's other components and its subtree. "OnActivation" runs
// it at the object's first activation, before the subtree wakes; "ByCode"
// waits for Run, which may bind extra values first (the subtree has then
// already woken, so awake and enable must not use injected collaborators).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/ComponentBase.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/IInjectable.hpp"

namespace Brackwell::Platform {

class GameObject;

enum class SubContextMode { OnActivation, ByCode };
std::string_view EnumName(SubContextMode mode);

class SubContext : public ComponentBase<SubContext>, public IInjectable {
public:
    SubContext() = default;
    // A copy starts unrun, with no container: the copy's injection gives it its parent.
    SubContext(const SubContext& other) : ComponentBase(other), _mode(other._mode) {}

    template <class V>
    void Fields(V& v);

    SubContextMode Mode() const { return _mode; }
    void SetMode(SubContextMode mode) { _mode = mode; }

    void Construct(Resolver& resolver) override;
    void Awake() override;
    void OnDestroy() override;

    // Creates the child container, calls preInstall on it, runs the
    // installers, builds it, injects the subtree and initialises. Once only;
    // throws InvalidOperation before the enclosing container injected it.
    void Run(const std::function<void(Container&)>& preInstall = {});
    bool HasRun() const { return _container != nullptr; }
    // Null until Run.
    const std::shared_ptr<Container>& GetContainer() const { return _container; }

    // Injects root's subtree in pre-order through container. Objects carrying
    // another sub-context get only that component injected: their own child
    // container does the rest. owner (the running sub-context) is skipped.
    static void InjectSubtree(GameObject& root, Container& container, const SubContext* owner);

private:
    SubContextMode _mode = SubContextMode::OnActivation;
    std::weak_ptr<Container> _parent;
    std::shared_ptr<Container> _container;
};

} // namespace Brackwell::Platform
