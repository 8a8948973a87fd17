/*
 * Holds the state of one read and answers lookups against it. Object paths are walked from the
 * registered roots, and template names go to the source or the library. References to objects that
 * may come later in the file are queued as fixups and run by ResolveDeferred once the tree is
 * complete.
 */
#include "platform/scene_io/ReadContext.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/scene_io/TemplateLibrary.hpp"

namespace Brackwell::Platform {

void ReadContext::SetRoots(std::vector<GameObject*> roots) {
    _roots = std::move(roots);
    // Set even for an empty list: it says an object tree is being read, not that it has roots.
    _hasObjects = true;
}

void ReadContext::AddRoot(GameObject& root) {
    _roots.push_back(&root);
    _hasObjects = true;
}

// Walks one name per step: "Truck/Wheel" looks for "Truck" among the roots, then for "Wheel" among
// its children. fail has to throw; if it returned, the walk would go on with the first match.
GameObject* ReadContext::FindObject(std::string_view path,
                                    const std::function<void(const std::string&)>& fail) const {
    if (path.empty()) return nullptr;
    std::vector<GameObject*> candidates = _roots;
    GameObject* found = nullptr;
    std::size_t start = 0;
    std::string walked;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string_view step = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        found = nullptr;
        int matches = 0;
        for (GameObject* candidate : candidates) {
            if (candidate->Name() == step) {
                if (!found) found = candidate;
                ++matches;
            }
        }
        walked += walked.empty() ? std::string(step) : "/" + std::string(step);
        if (!found) return nullptr;
        // A reference must not depend on which of two same-named siblings comes first.
        if (matches > 1) fail("'" + walked + "' names " + std::to_string(matches) + " objects");
        if (slash == std::string_view::npos) return found;
        candidates = found->Children();
        start = slash + 1;
    }
}

const GameObject* ReadContext::TemplateForInstance(const std::string& name, const std::string& objectPath) const {
    if (_templateSource) return _templateSource(name, objectPath);
    if (!_templates) return nullptr;
    return _templates->Find(name).Get();
}

void ReadContext::ResolveDeferred() {
    // Moved out first, so a fixup that calls Defer does not change the list being looped over; its
    // addition waits for the next call.
    auto pending = std::move(_deferred);
    _deferred.clear();
    for (auto& fixup : pending) fixup();
}

} // namespace Brackwell::Platform
