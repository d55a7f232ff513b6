#include "engine/core/Scene.h"

#include "engine/core/SceneManager.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    // Destroy in reverse creation order so later objects, which may reference earlier ones,
    // go first.
    while (!_objects.empty()) {
        auto last = std::move(_objects.back());
        _objects.pop_back();
        last.reset();
    }
}

GameObject* Scene::CreateObject(std::string name) {
    _objects.push_back(std::make_unique<GameObject>(std::move(name)));
    _objects.back()->_scene = this;
    SceneManager::Main().MarkDirty();
    return _objects.back().get();
}

void Scene::SetLoaded(bool loaded) {
    if (_loaded == loaded) return;
    _loaded = loaded;
    // A snapshot: an object may leave for the persistent scene (DontDestroyOnLoad in Awake) or
    // create others while it wakes, and none may be skipped.
    std::vector<GameObject*> objects;
    for (auto& o : _objects) objects.push_back(o.get());
    for (GameObject* o : objects) {
        if (o->_scene == this || o->IsPersistent()) o->RefreshComponents();
    }
    // Objects created while waking were made live by their own AddComponent calls.
    SceneManager::Main().MarkDirty();
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](auto& o) { return o.get() == object; });
    if (it == _objects.end()) return nullptr;
    auto owned = std::move(*it);
    _objects.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    if (!object) return;
    object->_scene = this;
    _objects.push_back(std::move(object));
    _objects.back()->RefreshComponents();
}

void Scene::RemoveDestroyed() {
    // Take them out first, so OnDestroy sees a consistent scene.
    std::vector<std::unique_ptr<GameObject>> dead;
    for (auto& o : _objects) {
        if (o->IsDestroyed()) dead.push_back(std::move(o));
    }
    std::erase_if(_objects, [](auto& o) { return !o; });
    // The update order holds their components: it is built again before it is used.
    if (!dead.empty()) SceneManager::Main().MarkDirty();
    dead.clear();
}

}  // namespace engine
