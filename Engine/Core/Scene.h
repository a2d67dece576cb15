#pragma once
// Scene: a named set of root objects. The runtime keeps the loaded scenes, the active one,
// and a persistent scene for objects kept across scene changes.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    /// Takes ownership of a root object; it wakes when this scene is loaded.
    GameObject& AddRoot(std::unique_ptr<GameObject> object);
    /// Hands a root back to the caller (used when reparenting or moving between scenes).
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);

private:
    friend class Runtime;
    friend class Transform;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
