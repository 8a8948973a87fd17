// A scene: a named set of root objects that it owns. Loaded scenes, the kept
// bucket (survives unloads) and the template store (never active) are all
// scenes; only objects of a live scene can be active in hierarchy.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Platform {

class Engine;

enum class SceneKind { Loaded, Kept, Templates };

class Scene final : public Tracked {
    class CreationKey {
        friend class Engine;
        CreationKey() = default;
    };

public:
    Scene(CreationKey, std::string name, SceneKind kind, Engine& engine)
        : _name(std::move(name)), _kind(kind), _engine(&engine) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene() override;

    const std::string& Name() const { return _name; }
    SceneKind Kind() const { return _kind; }
    Engine& GetEngine() const { return *_engine; }
    // False while the scene is being built or torn down, and always for the
    // template store: objects then stay inactive in hierarchy.
    bool IsLive() const { return _live; }

    // A new object at the end of parent's children (parent must belong to this
    // scene), or a new root. It is awake and enabled on return when active.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    std::size_t RootCount() const { return _roots.size(); }
    GameObject& Root(std::size_t index) const { return *_roots.at(index); }
    std::vector<GameObject*> RootObjects() const;
    // The first root with the name, or null.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class Engine;
    friend class GameObject;

    std::string _name;
    SceneKind _kind;
    Engine* _engine;
    bool _live = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace Brackwell::Platform
