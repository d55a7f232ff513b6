/*
 * Owns components and passes changes of activity, attachment and destruction on to them through
 * RefreshLive. Destroy only marks the object and disables its components; DestroyNow runs
 * OnDestroy and frees them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::~GameObject() { DestroyNow(); }

bool GameObject::IsLive() const { return _active && _scene && _scene->IsLoaded(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    component->_sequence = SceneManager::Main().NextSequence();
    _components.push_back(std::move(component));
    SceneManager::Main().MarkDirty();
    // On a live object Awake can run here, before AddComponent has returned the pointer to its
    // caller.
    if (IsLive()) _components.back()->RefreshLive();
}

void GameObject::SetActive(bool active) {
    if (_active == active) return;
    _active = active;
    RefreshComponents();
    SceneManager::Main().MarkDirty();
}

void GameObject::RefreshComponents() {
    // Index loop: a lifecycle call may add components to this object.
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshLive();
}

void GameObject::DontDestroyOnLoad() {
    if (_persistent) return;
    _persistent = true;
    Scene& persistent = SceneManager::Main().PersistentScene();
    if (_scene && _scene != &persistent) persistent.Adopt(_scene->Take(this));
    SceneManager::Main().MarkDirty();
}

void GameObject::Destroy() {
    if (_destroyed) return;
    _destroyed = true;
    RefreshComponents();  // OnDisable now; OnDestroy when the frame ends
    SceneManager::Main().MarkDirty();
}

void GameObject::DestroyNow() {
    _destroyed = true;
    // Live components are all disabled before the first OnDestroy, so none is still live while
    // another is torn down.
    for (auto& c : _components) {
        if (c->_live) {
            c->_live = false;
            c->OnDisable();
        }
    }
    for (auto& c : _components) {
        c->StopAllRoutines();
        // A component that never woke gets no OnDestroy.
        if (c->_awake) c->OnDestroy();
    }
    _components.clear();
}

}  // namespace engine
