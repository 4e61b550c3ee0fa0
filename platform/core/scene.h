// A loaded scene: its name and its root objects, in creation order.
#pragma once

#include <string>
#include <vector>

namespace mma {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    std::string name_;
    bool loaded_ = true;
    bool survivors_ = false;  // the scene of objects that survive loads
    bool compact_ = false;    // destroyed objects are still listed in objects_
    std::vector<GameObject*> objects_;  // every object of the scene, creation order
};

}  // namespace mma
