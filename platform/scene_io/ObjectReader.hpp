// Reads the object trees of scene and template files:
//     {"name": "Truck", "active": true, "position": [0, 0, 4], "rotation": [0, 90, 0],
//      "scale": [1, 1, 1],
//      "components": [{"type": "Mover", "enabled": true, "fields": {"Speed": 3}}],
//      "children": [ ...objects ]}
// Only "name" is required. An entry may instead place a copy of a template:
//     {"template": "Joystick", "name": "LeftStick", "position": [0, 0, 0],
//      "overrides": {"Root/Background/Image": {"Color": [1, 0, 0, 0.5]}},
//      "children": [ ...objects added under the copy ]}
// with the name, transform and active flag defaulting to the template
// root's. An override key is the path of an object inside the copy (none for
// its root), a "/" and a component type; its fields are read over that copied
// component, so only the given ones change. Objects are created in a scene
// that is not live (or the template store), so nothing wakes while the file
// is read; references wait in the context until the caller resolves them.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/ReadContext.hpp"

namespace Brackwell::Platform {

class GameObject;
class Scene;

class ObjectReader {
public:
    ObjectReader(ReadContext& context, const ComponentRegistry& components)
        : _context(&context), _components(&components) {}

    // The object named in node, under parent (or a root of scene), with its subtree.
    GameObject& Create(Scene& scene, GameObject* parent, const nlohmann::json& node, const std::string& parentPath);
    // Fills an existing object (a template root) from node; its name is node's "name" when given.
    void Fill(GameObject& object, const nlohmann::json& node, const std::string& path);

    // The "name" of an object node, checked; where names it in messages.
    static std::string NameOf(const ReadContext& context, const nlohmann::json& node, const std::string& where);

private:
    GameObject& CreateInstance(Scene& scene, GameObject* parent, const nlohmann::json& node,
                               const std::string& parentPath);
    void ReadOverrides(GameObject& instance, const nlohmann::json& overrides, const std::string& path);
    void ReadChildren(GameObject& object, const nlohmann::json& node, const std::string& path);
    void ReadComponents(GameObject& object, const nlohmann::json& list, const std::string& path);

    ReadContext* _context;
    const ComponentRegistry* _components;
};

} // namespace Brackwell::Platform
