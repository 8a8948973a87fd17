/*
 * Keeps the debug panel's option containers, grouped by category, and reaches their fields,
 * buttons and texts by name. Register validates a container before storing it, so the lookups can
 * call its functions without testing them. Containers are identified by pointer while options are
 * found by category and name. Setters and callbacks may change the registry while they run, so
 * code that calls them must not go on using its iterators.
 */
#include "platform/services/DebugOptions.hpp"

#include <algorithm>

#include "platform/core/Exceptions.hpp"

#ifndef DOCKMERE_DEBUG_PANEL
// Applies only when the build does not define the macro, so the panel is on by default.
#define DOCKMERE_DEBUG_PANEL 1
#endif

namespace Brackwell::Platform {

namespace {

// Throws at the first option that lacks a function. Register calls it before any change, so a
// refused container leaves the categories as they were.
void Validate(const DebugOptionsContainer& container) {
    for (const DebugIntField& f : container.Fields) {
        if (!f.Get || !f.Set) {
            throw ArgumentNull("Debug field \"" + f.Name + "\" under \"" + container.Category +
                               "\" needs a getter and a setter");
        }
    }
    for (const DebugButton& b : container.Buttons) {
        if (!b.Callback) {
            throw ArgumentNull("Debug button \"" + b.Name + "\" under \"" + container.Category +
                               "\" needs a callback");
        }
    }
    for (const DebugTextLine& t : container.Texts) {
        if (!t.Get) {
            throw ArgumentNull("Debug text \"" + t.Name + "\" under \"" + container.Category +
                               "\" needs a getter");
        }
    }
}

// Builds the tail shared by the lookup errors: category Cash and name Amount give "Amount" under
// "Cash".
std::string Quoted(std::string_view category, std::string_view name) {
    return "\"" + std::string(name) + "\" under \"" + std::string(category) + "\"";
}

} // namespace

bool DebugOptions::BuiltWithPanel() { return DOCKMERE_DEBUG_PANEL != 0; }

bool DebugOptions::Register(ContainerPtr container) {
    if (!container) throw ArgumentNull("container");
    Validate(*container);
    // Only the same pointer counts as registered; two separate containers with equal content are
    // both accepted.
    if (IsRegistered(container)) return false;
    auto category = std::find_if(_categories.begin(), _categories.end(),
                                 [&](const Category& c) { return c.Name == container->Category; });
    if (category == _categories.end()) {
        _categories.push_back(Category{container->Category, {}});
        // push_back invalidates the old end iterator, so the position of the new category is taken
        // again.
        category = std::prev(_categories.end());
    }
    category->Containers.push_back(std::move(container));
    return true;
}

bool DebugOptions::Remove(const ContainerPtr& container) {
    // Searches every category by pointer instead of looking up the container's category name, so
    // removal does not depend on that name.
    for (auto c = _categories.begin(); c != _categories.end(); ++c) {
        auto found = std::find(c->Containers.begin(), c->Containers.end(), container);
        if (found == c->Containers.end()) continue;
        c->Containers.erase(found);
        // Erasing invalidates c, which is harmless only because the function returns straight
        // after it.
        if (c->Containers.empty()) _categories.erase(c);
        return true;
    }
    return false;
}

bool DebugOptions::IsRegistered(const ContainerPtr& container) const {
    if (!container) return false;
    return std::any_of(_categories.begin(), _categories.end(), [&](const Category& c) {
        return std::find(c.Containers.begin(), c.Containers.end(), container) != c.Containers.end();
    });
}

std::vector<DebugOptions::Category> DebugOptions::Categories() const { return _categories; }

// The reference points into the registered container, so it is good only while that container
// lives. The search goes on through the category's later containers when an earlier one lacks the
// name.
const DebugIntField& DebugOptions::FindField(std::string_view category, std::string_view field) const {
    for (const Category& c : _categories) {
        if (c.Name != category) continue;
        for (const ContainerPtr& container : c.Containers) {
            for (const DebugIntField& f : container->Fields) {
                if (f.Name == field) return f;
            }
        }
    }
    throw KeyNotFound("No debug field " + Quoted(category, field));
}

int DebugOptions::GetField(std::string_view category, std::string_view field) const {
    return FindField(category, field).Get();
}

void DebugOptions::SetField(std::string_view category, std::string_view field, int value) {
    // A copy: the setter may remove its own container.
    auto set = FindField(category, field).Set;
    set(value);
}

void DebugOptions::Press(std::string_view category, std::string_view button) {
    for (const Category& c : _categories) {
        if (c.Name != category) continue;
        for (const ContainerPtr& container : c.Containers) {
            for (const DebugButton& b : container->Buttons) {
                if (b.Name != button) continue;
                // A copy, and the container kept alive: the callback may
                // remove its own container from the panel.
                auto keep = container;
                auto callback = b.Callback;
                callback();
                // Must leave at once: the callback may have registered or removed containers,
                // which can invalidate the iterators of the enclosing loops.
                return;
            }
        }
    }
    throw KeyNotFound("No debug button " + Quoted(category, button));
}

std::string DebugOptions::GetText(std::string_view category, std::string_view line) const {
    for (const Category& c : _categories) {
        if (c.Name != category) continue;
        for (const ContainerPtr& container : c.Containers) {
            for (const DebugTextLine& t : container->Texts) {
                // The getter runs on each call and nothing is cached, so the result follows the
                // current state.
                if (t.Name == line) return t.Get();
            }
        }
    }
    throw KeyNotFound("No debug text " + Quoted(category, line));
}

} // namespace Brackwell::Platform
