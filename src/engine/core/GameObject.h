#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// A named holder of components that lives in a scene (or survives scene changes when marked
// with DontDestroyOnLoad).
class GameObject {
public:
    explicit GameObject(std::string name) : Name(std::move(name)) {}
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string Name;

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    bool ActiveSelf() const { return _active; }
    // Active and in a scene that has finished loading.
    bool IsLive() const;
    void SetActive(bool active);

    Scene* GetScene() const { return _scene; }
    // Keeps the object when its scene is unloaded or replaced.
    void DontDestroyOnLoad();
    bool IsPersistent() const { return _persistent; }
    // Destroyed at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

private:
    friend class Scene;
    friend class SceneManager;
    void Attach(std::unique_ptr<Component> component);
    void RefreshComponents();
    void DestroyNow();

    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr;
    bool _active = true;
    bool _persistent = false;
    bool _destroyed = false;
};

}  // namespace engine
