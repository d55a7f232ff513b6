#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A set of objects loaded and unloaded together ("Launcher", "Menu", "Level").
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();

    const std::string& Name() const { return _name; }
    GameObject* CreateObject(std::string name);
    // Running: its objects get their lifecycle calls. False while a background load builds it.
    bool IsLoaded() const { return _loaded; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& o : _objects) {
            if (o->IsDestroyed() || (!includeInactive && !o->ActiveSelf())) continue;
            if (auto* t = o->template GetComponent<T>()) return t;
        }
        return nullptr;
    }

private:
    friend class SceneManager;
    friend class GameObject;
    void SetLoaded(bool loaded);
    std::unique_ptr<GameObject> Take(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object);
    void RemoveDestroyed();

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    bool _loaded = false;
};

}  // namespace engine
