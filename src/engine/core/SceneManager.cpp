/*
 * Builds scenes from registered builders, owns them while they live and drives their components
 * frame by frame. LoadScene runs its steps to the end at once, while a background load waits in
 * _loads for Frame to run them; both then go through Activate, and scenes leave through Unload.
 * Frame frees things last, after all component calls and routines, because _order and its copy
 * hold raw pointers into the scenes. A set _dirty makes the next Frame rebuild _order.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <thread>

namespace engine {

SceneManager& SceneManager::Main() {
    static SceneManager manager;
    return manager;
}

void SceneManager::Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

// Made on first use and loaded at once, as it has no build steps. It stays out of _scenes, so a
// single mode load does not unload it.
Scene& SceneManager::PersistentScene() {
    if (!_persistent) {
        _persistent = std::make_unique<Scene>(PERSISTENT_SCENE_NAME);
        _persistent->SetLoaded(true);
    }
    return *_persistent;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> all;
    if (_persistent) all.push_back(_persistent.get());
    for (auto& s : _scenes) all.push_back(s.get());
    return all;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (auto& s : _scenes) {
        if (s->IsLoaded()) loaded.push_back(s.get());
    }
    return loaded;
}

Scene* SceneManager::GetScene(const std::string& name) const {
    for (auto& s : _scenes) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto it = _builders.find(name);
    if (it == _builders.end()) {
        Log::Error("There is no scene named \"{}\"", name);
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name);
    SceneBuild build(*scene);
    it->second(build);
    // A StepUntil step is called again and again here until it returns true, so this blocks;
    // yielding lets other threads finish what it waits for.
    for (auto& step : build._steps)
        while (!step(*scene)) std::this_thread::yield();
    Scene* raw = scene.get();
    Activate(std::move(scene), mode);
    return raw;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto it = _builders.find(name);
    if (it == _builders.end()) {
        Log::Error("There is no scene named \"{}\"", name);
        return nullptr;
    }
    PendingLoad load;
    load.name = name;
    load.mode = mode;
    // SceneBuild keeps a reference to the scene. It stays valid when load is moved into _loads,
    // because the scene itself lives on the heap.
    load.scene = std::make_unique<Scene>(name);
    load.build = std::make_unique<SceneBuild>(*load.scene);
    it->second(*load.build);
    load.op = std::make_shared<AsyncOperation>();
    auto op = load.op;
    _loads.push_back(std::move(load));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // Only the name is queued. CollectGarbage looks the scene up later, and a name with no scene
    // still ends as done.
    _unloads.push_back({name, op});
    return op;
}

void SceneManager::UnloadAll() {
    _loads.clear();
    _unloads.clear();
    while (!_scenes.empty()) Unload(_scenes.back().get());
    _persistent.reset();
    _order.clear();
    _dirty = true;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    // The old scenes go before the new one joins _scenes, or this loop would unload it too.
    if (mode == LoadSceneMode::Single) {
        while (!_scenes.empty()) Unload(_scenes.back().get());
    }
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    // After the push, so components that wake here can already find their scene through GetScene.
    raw->SetLoaded(true);
    _dirty = true;
}

void SceneManager::Unload(Scene* scene) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == scene; });
    if (it == _scenes.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    _order.clear();
    _dirty = true;
    // Every component is disabled before any is freed, so none lets go of another's event
    // after that one has gone.
    for (auto& o : owned->_objects) o->Destroy();
    if (_inFrame) {
        // Components of this frame's update list may still be visited: free them when the
        // frame ends.
        _graveyard.push_back(std::move(owned));
    } else {
        owned.reset();
    }
}

void SceneManager::AdvanceLoads() {
    // One build step per pending load per frame; a load whose steps are all done activates.
    for (size_t i = 0; i < _loads.size();) {
        PendingLoad& load = _loads[i];
        auto& steps = load.build->_steps;
        if (load.next < steps.size() && steps[load.next](*load.scene)) ++load.next;
        // With 2 of 4 steps done this gives 0.45. The last tenth is left for the activation below.
        load.op->_progress = steps.empty() ? 0.9f : 0.9f * static_cast<float>(load.next) / steps.size();
        if (load.next >= steps.size()) {
            // load refers into _loads, so what is still needed is taken out before the erase.
            auto op = load.op;
            auto scene = std::move(load.scene);
            LoadSceneMode mode = load.mode;
            _loads.erase(_loads.begin() + static_cast<long>(i));
            Activate(std::move(scene), mode);
            op->_progress = 1.0f;
            op->_done = true;
            // The next load has slid into place i, so i stays.
            continue;
        }
        ++i;
    }
}

void SceneManager::CollectGarbage() {
    for (Scene* s : AllScenes()) s->RemoveDestroyed();
    // Moved out first: a request made while these scenes go lands in the emptied queue and waits
    // for the next frame.
    auto unloads = std::move(_unloads);
    _unloads.clear();
    for (auto& u : unloads) {
        if (Scene* s = GetScene(u.name)) Unload(s);
        u.op->_progress = 1.0f;
        u.op->_done = true;
    }
}

void SceneManager::Frame() {
    _inFrame = true;
    AdvanceLoads();

    if (_dirty) {
        _order.clear();
        for (Scene* s : AllScenes()) {
            if (!s->IsLoaded()) continue;
            for (auto& o : s->Objects()) {
                for (auto& c : o->Components()) _order.push_back(c.get());
            }
        }
        std::stable_sort(_order.begin(), _order.end(), [](Component* a, Component* b) {
            if (a->UpdateOrder() != b->UpdateOrder()) return a->UpdateOrder() < b->UpdateOrder();
            return a->_sequence < b->_sequence;
        });
        _dirty = false;
    }

    // Work on a copy: an Update may create or destroy objects (which marks the order dirty).
    std::vector<Component*> order = _order;
    for (Component* c : order) {
        if (c->IsActiveAndEnabled() && !c->_started) {
            // Set before the call, so Start runs once per component. One enabled after this pass
            // is skipped by the loops below until the next frame has started it.
            c->_started = true;
            c->Start();
        }
    }
    for (Component* c : order) {
        if (c->IsActiveAndEnabled() && c->_started) c->Update();
    }
    for (Component* c : order) {
        if (c->IsActiveAndEnabled() && c->_started) c->LateUpdate();
    }

    RoutineScheduler::Main().Tick();
    // Cleared before the collection, so scenes unloaded there are freed directly; those unloaded
    // earlier in the frame wait in _graveyard until the order copy is done with.
    _inFrame = false;
    CollectGarbage();
    _graveyard.clear();
}

}  // namespace engine
