// The debug options panel's model: option containers grouped by category in
// the order they were registered. The front end draws it; tests edit its
// fields and press its buttons by name, as a player would through the panel.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/DebugOptionsContainer.hpp"

namespace Brackwell::Platform {

class DebugOptions {
public:
    using ContainerPtr = std::shared_ptr<const DebugOptionsContainer>;

    struct Category {
        std::string Name;
        std::vector<ContainerPtr> Containers;
    };

    // Whether this build offers the panel (CMake option DOCKMERE_DEBUG_PANEL).
    // A release build keeps the model, so game code registers its options the
    // same way, but the front end never shows it.
    static bool BuiltWithPanel();

    explicit DebugOptions(bool available = BuiltWithPanel()) : _available(available) {}
    DebugOptions(const DebugOptions&) = delete;
    DebugOptions& operator=(const DebugOptions&) = delete;

    bool Available() const { return _available; }

    // Adds the container under its category, after the ones already there.
    // Registering a registered container again changes nothing and returns
    // false. Throws ArgumentNull for a null container, a field without a
    // getter or setter, a button without a callback or a text line without
    // a getter, so a broken option
    // fails where it is made rather than when pressed.
    bool Register(ContainerPtr container);
    // False when the container was not registered. A category left empty goes.
    bool Remove(const ContainerPtr& container);
    bool IsRegistered(const ContainerPtr& container) const;

    // A copy, so a button may register or remove containers while the caller
    // walks it.
    std::vector<Category> Categories() const;

    // The first field or button with that name under the category, in
    // registration order. Throw KeyNotFound naming what is missing.
    int GetField(std::string_view category, std::string_view field) const;
    void SetField(std::string_view category, std::string_view field, int value);
    void Press(std::string_view category, std::string_view button);
    // The current text of the first line with that name under the category.
    std::string GetText(std::string_view category, std::string_view line) const;

private:
    const DebugIntField& FindField(std::string_view category, std::string_view field) const;

    std::vector<Category> _categories;
    bool _available;
};

} // namespace Brackwell::Platform
