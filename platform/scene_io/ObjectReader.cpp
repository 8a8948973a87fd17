/*
 * Builds game objects from JSON nodes by recursion. Create sends a plain node through Fill and a
 * node with a "template" key through CreateInstance; both end in ReadChildren, which calls Create
 * again for each child. A slash-joined path of names is passed down so that errors can point at
 * the object concerned. Component fields go through a FieldReader and the component's registered
 * Read function, onto a newly added component or, for overrides, onto a copied one. A failure
 * throws at once and nothing here removes the objects already made, so the caller must discard
 * them.
 */
#include "platform/scene_io/ObjectReader.hpp"

#include <array>
#include <typeinfo>

#include "platform/core/GameObject.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

namespace {

constexpr std::array<std::string_view, 7> ObjectKeys{"name", "active", "position", "rotation",
                                                     "scale", "components", "children"};
constexpr std::array<std::string_view, 3> ComponentKeys{"type", "enabled", "fields"};
// Has no "components", so that key reaches the separate message in CreateInstance.
constexpr std::array<std::string_view, 8> InstanceKeys{"template", "name",      "active",   "position",
                                                       "rotation", "scale",     "overrides", "children"};

template <std::size_t N>
bool IsOneOf(const std::string& key, const std::array<std::string_view, N>& keys) {
    for (auto k : keys) {
        if (k == key) return true;
    }
    return false;
}

// A root's path is its bare name: "" and "Truck" give "Truck", then "Truck" and "Wheel" give
// "Truck/Wheel".
std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
}

} // namespace

std::string ObjectReader::NameOf(const ReadContext& context, const nlohmann::json& node, const std::string& where) {
    if (!node.is_object()) {
        throw ContentError(context.File(), where, "", "an object is a JSON object, got " + Detail::JsonTypeName(node));
    }
    auto it = node.find("name");
    if (it == node.end()) throw ContentError(context.File(), where, "name", "is required");
    if (!it->is_string() || it->get<std::string>().empty()) {
        throw ContentError(context.File(), where, "name", "expected a non-empty string");
    }
    const std::string name = it->get<std::string>();
    // ReadContext::FindObject and the override keys split paths at each slash, so an object with
    // one in its name could never be reached.
    if (name.find('/') != std::string::npos) {
        throw ContentError(context.File(), where, "name", "'" + name + "' has a '/', which paths use between names");
    }
    return name;
}

GameObject& ObjectReader::Create(Scene& scene, GameObject* parent, const nlohmann::json& node,
                                 const std::string& parentPath) {
    // A node that is not an object falls through to NameOf, which rejects it with a proper
    // message.
    if (node.is_object() && node.contains("template")) return CreateInstance(scene, parent, node, parentPath);
    // The name is not known yet, so a child of "Truck" with a bad name is reported at
    // "Truck/(child)".
    const std::string where = parentPath.empty() ? std::string("(root)") : parentPath + "/(child)";
    const std::string name = NameOf(*_context, node, where);
    GameObject& object = scene.CreateObject(name, parent);
    Fill(object, node, ChildPath(parentPath, name));
    return object;
}

// Works on a new object from Create as well as on one the caller already has. The name is optional
// here because an existing object can keep its own; Create has already insisted on one.
void ObjectReader::Fill(GameObject& object, const nlohmann::json& node, const std::string& path) {
    if (node.contains("name")) object.SetName(NameOf(*_context, node, path));
    // Keys are checked before anything but the name is applied, so a misspelt "postion" is an
    // error instead of an object quietly left at the origin.
    for (auto& [key, value] : node.items()) {
        if (!IsOneOf(key, ObjectKeys)) throw ContentError(_context->File(), path, key, "unknown field");
    }
    // The transform and flags read like fields, with the same messages.
    FieldReader reader(*_context, node, path, "");
    reader.Skip("name");
    reader.Skip("components");
    reader.Skip("children");
    bool active = true;
    Vector3 position(0.0f);
    Vector3 scale(1.0f);
    Quaternion rotation = Math::Identity;
    reader.Field("active", active).Field("position", position).Field("rotation", rotation).Field("scale", scale);
    // All three parts are set even when node gives none of them, unlike in CreateInstance, so a
    // transform the object had before is overwritten.
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(rotation);
    object.GetTransform().SetLocalScale(scale);
    // Only false is applied; an object that is already inactive is not switched on here.
    if (!active) object.SetActive(false);

    if (auto it = node.find("components"); it != node.end()) ReadComponents(object, *it, path);
    ReadChildren(object, node, path);
}

// Each object level takes two JSON levels, the object and its "children" array, so for text that
// went through JsonFile::Parse the nesting limit there also bounds this recursion.
void ObjectReader::ReadChildren(GameObject& object, const nlohmann::json& node, const std::string& path) {
    auto it = node.find("children");
    if (it == node.end()) return;
    if (!it->is_array()) {
        throw ContentError(_context->File(), path, "children", "expected an array, got " + Detail::JsonTypeName(*it));
    }
    for (const nlohmann::json& child : *it) Create(object.GetScene(), &object, child, path);
}

// Copies a template's tree under parent and then applies what node changes: name, transform,
// active flag, overrides and added children, in that order. The name, the keys and the template
// are checked before the copy is made, so a mistake in those adds nothing to the scene.
GameObject& ObjectReader::CreateInstance(Scene& scene, GameObject* parent, const nlohmann::json& node,
                                         const std::string& parentPath) {
    const std::string& file = _context->File();
    const nlohmann::json& templateName = node.at("template");
    const std::string where = parentPath.empty() ? std::string("(root)") : parentPath + "/(child)";
    if (!templateName.is_string() || templateName.get<std::string>().empty()) {
        throw ContentError(file, where, "template", "expected a template name, got " + Detail::JsonTypeName(templateName));
    }
    const std::string placed = templateName.get<std::string>();
    const bool named = node.contains("name");
    const std::string givenName = named ? NameOf(*_context, node, where) : std::string();
    // Until the copy exists, messages name the instance as it will be named.
    std::string path = ChildPath(parentPath, named ? givenName : placed);
    for (auto& [key, value] : node.items()) {
        if (IsOneOf(key, InstanceKeys)) continue;
        if (key == "components") {
            throw ContentError(file, path, key,
                               "a template instance has its template's components; change their fields under "
                               "\"overrides\"");
        }
        throw ContentError(file, path, key, "unknown field of a template instance");
    }
    const GameObject* original = _context->TemplateForInstance(placed, path);
    if (!original) throw ContentError(file, path, "template", "no template '" + placed + "'");

    GameObject& copy = scene.GetEngine().CopyInto(*original, scene, parent);
    if (named) copy.SetName(givenName);
    // Rebuilt because an unnamed copy takes the name of the template's root object, which may
    // differ from the template name used in path until now.
    path = ChildPath(parentPath, copy.Name());

    // Left out, the transform and the active flag stay as the template has them.
    Transform& transform = copy.GetTransform();
    // The variables start from the copy's own values, not from the fixed defaults Fill uses.
    bool active = copy.ActiveSelf();
    Vector3 position = transform.LocalPosition();
    Vector3 scale = transform.LocalScale();
    Quaternion rotation = transform.LocalRotation();
    FieldReader reader(*_context, node, path, "");
    reader.Field("active", active).Field("position", position).Field("rotation", rotation).Field("scale", scale);
    if (node.contains("position")) transform.SetLocalPosition(position);
    if (node.contains("rotation")) transform.SetLocalRotation(rotation);
    if (node.contains("scale")) transform.SetLocalScale(scale);
    if (active != copy.ActiveSelf()) copy.SetActive(active);

    // Before the added children, so an override path names only the template's objects.
    if (auto it = node.find("overrides"); it != node.end()) ReadOverrides(copy, *it, path);
    ReadChildren(copy, node, path);
    return copy;
}

// Finds the one component each key names inside the copy and reads the given fields over it. A
// missing or ambiguous object or component is an error, so an override never lands on whichever
// match happens to come first.
void ObjectReader::ReadOverrides(GameObject& instance, const nlohmann::json& overrides, const std::string& path) {
    const std::string& file = _context->File();
    if (!overrides.is_object()) {
        throw ContentError(file, path, "overrides",
                           "expected {\"Child/Component\": {fields}}, got " + Detail::JsonTypeName(overrides));
    }
    for (auto& [key, fields] : overrides.items()) {
        const std::string at = "overrides." + key;
        // Always throws, so the code after a failed check can rely on it, for example on found and
        // registered not being null.
        auto fail = [&](const std::string& detail) { throw ContentError(file, path, at, detail); };
        // The last slash separates object from type: "Root/Background/Image" gives the object path
        // "Root/Background" and the type "Image". A plain "Image" has an empty object path and
        // means the copy's root.
        const std::size_t slash = key.rfind('/');
        const std::string objectPath = slash == std::string::npos ? std::string() : key.substr(0, slash);
        const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
        if (type.empty()) fail("an override key ends with the component type: \"Child/Component\"");

        GameObject* target = &instance;
        std::string walked;
        std::size_t start = 0;
        // objectPath does not change in the loop, so the condition only skips the walk for the
        // root; the break ends it. For "Root/Background" the first pass has start 0 and next 4 and
        // takes "Root", the second has start 5, finds no slash and takes "Background".
        while (!objectPath.empty()) {
            const std::size_t next = objectPath.find('/', start);
            const std::string step = objectPath.substr(start, next == std::string::npos ? std::string::npos : next - start);
            walked += walked.empty() ? step : "/" + step;
            GameObject* found = nullptr;
            int matches = 0;
            // Goes through all children instead of stopping at the first match, since the count is
            // what reveals same-named siblings.
            for (GameObject* child : target->Children()) {
                if (child->Name() != step) continue;
                if (!found) found = child;
                ++matches;
            }
            if (!found) fail("the instance has no object '" + walked + "'");
            if (matches > 1) fail("'" + walked + "' names " + std::to_string(matches) + " objects in the instance");
            target = found;
            if (next == std::string::npos) break;
            start = next + 1;
        }

        const ComponentRegistry::Entry* registered = _components->Find(type);
        if (!registered) fail("unknown component type '" + type + "'");
        if (!registered->Type) fail("'" + type + "' is registered without its type, so it cannot be overridden");
        Component* component = nullptr;
        int matches = 0;
        for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
            Component& candidate = target->ComponentAt(i);
            // Compares the exact runtime type, so a component of a derived class does not count as
            // a match for its base type.
            if (typeid(candidate) != *registered->Type) continue;
            if (!component) component = &candidate;
            ++matches;
        }
        const std::string targetName = objectPath.empty() ? "the instance's root" : "'" + objectPath + "'";
        if (!component) fail(targetName + " has no " + type);
        if (matches > 1) fail(targetName + " has " + std::to_string(matches) + " " + type + " components");
        if (!fields.is_object()) fail("expected the component's fields {...}, got " + Detail::JsonTypeName(fields));

        // Messages name the inner object: for an instance at "UI/LeftStick" and the key above, the
        // path is "UI/LeftStick/Root/Background" and the field prefix "Image.".
        FieldReader reader(*_context, fields, objectPath.empty() ? path : path + "/" + objectPath, type + ".");
        // Must come before Read: fields the override leaves out then keep the values copied from
        // the template.
        reader.KeepMissing();
        registered->Read(*component, reader);
        reader.Finish();
    }
}

// Adds the listed components in array order. The entry's keys, type and enabled flag are checked
// before its component is added, while the fields can only be read into a component that exists.
void ObjectReader::ReadComponents(GameObject& object, const nlohmann::json& list, const std::string& path) {
    if (!list.is_array()) {
        throw ContentError(_context->File(), path, "components", "expected an array, got " + Detail::JsonTypeName(list));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        // Until the type is known, messages give the position, such as "components[2]"; later ones
        // use the type name.
        const std::string at = "components[" + std::to_string(i) + "]";
        auto fail = [&](const std::string& field, const std::string& detail) {
            throw ContentError(_context->File(), path, field, detail);
        };
        if (!entry.is_object()) fail(at, "expected {\"type\": ..., \"fields\": {...}}, got " + Detail::JsonTypeName(entry));
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) fail(at + ".type", "needs the component type name");
        const std::string type = typeIt->get<std::string>();
        const ComponentRegistry::Entry* registered = _components->Find(type);
        if (!registered) fail(at + ".type", "unknown component type '" + type + "'");
        for (auto& [key, value] : entry.items()) {
            if (!IsOneOf(key, ComponentKeys)) fail(type + "." + key, "unknown key of a component entry");
        }
        bool enabled = true;
        if (auto it = entry.find("enabled"); it != entry.end()) {
            if (!it->is_boolean()) fail(type + ".enabled", "expected true or false, got " + Detail::JsonTypeName(*it));
            enabled = it->get<bool>();
        }
        // Static, so the reference below stays valid; an entry without "fields" still goes through
        // Read, with an empty object.
        static const nlohmann::json noFields = nlohmann::json::object();
        auto fieldsIt = entry.find("fields");
        const nlohmann::json& fields = fieldsIt == entry.end() ? noFields : *fieldsIt;
        Component& component = registered->Add(object);
        // Done before the fields are read, so Read already sees the component disabled.
        if (!enabled) component.SetEnabled(false);
        FieldReader reader(*_context, fields, path, type + ".");
        registered->Read(component, reader);
        reader.Finish();
    }
}

} // namespace Brackwell::Platform
