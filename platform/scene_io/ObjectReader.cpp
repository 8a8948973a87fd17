#include "platform/scene_io/ObjectReader.hpp"

#include <array>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

namespace {

constexpr std::array<std::string_view, 7> ObjectKeys{"name", "active", "position", "rotation",
                                                     "scale", "components", "children"};
constexpr std::array<std::string_view, 3> ComponentKeys{"type", "enabled", "fields"};

template <std::size_t N>
bool IsOneOf(const std::string& key, const std::array<std::string_view, N>& keys) {
    for (auto k : keys) {
        if (k == key) return true;
    }
    return false;
}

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
    if (name.find('/') != std::string::npos) {
        throw ContentError(context.File(), where, "name", "'" + name + "' has a '/', which paths use between names");
    }
    return name;
}

GameObject& ObjectReader::Create(Scene& scene, GameObject* parent, const nlohmann::json& node,
                                 const std::string& parentPath) {
    const std::string where = parentPath.empty() ? std::string("(root)") : parentPath + "/(child)";
    const std::string name = NameOf(*_context, node, where);
    GameObject& object = scene.CreateObject(name, parent);
    Fill(object, node, ChildPath(parentPath, name));
    return object;
}

void ObjectReader::Fill(GameObject& object, const nlohmann::json& node, const std::string& path) {
    if (node.contains("name")) object.SetName(NameOf(*_context, node, path));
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
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(rotation);
    object.GetTransform().SetLocalScale(scale);
    if (!active) object.SetActive(false);

    if (auto it = node.find("components"); it != node.end()) ReadComponents(object, *it, path);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            throw ContentError(_context->File(), path, "children", "expected an array, got " + Detail::JsonTypeName(*it));
        }
        for (const nlohmann::json& child : *it) Create(object.GetScene(), &object, child, path);
    }
}

void ObjectReader::ReadComponents(GameObject& object, const nlohmann::json& list, const std::string& path) {
    if (!list.is_array()) {
        throw ContentError(_context->File(), path, "components", "expected an array, got " + Detail::JsonTypeName(list));
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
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
        static const nlohmann::json noFields = nlohmann::json::object();
        auto fieldsIt = entry.find("fields");
        const nlohmann::json& fields = fieldsIt == entry.end() ? noFields : *fieldsIt;
        Component& component = registered->Add(object);
        if (!enabled) component.SetEnabled(false);
        FieldReader reader(*_context, fields, path, type + ".");
        registered->Read(component, reader);
        reader.Finish();
    }
}

} // namespace Brackwell::Platform
