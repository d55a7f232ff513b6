#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Builds a scene in steps, one step a frame, so that a background load can show progress.
class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : _scene(scene) {}
    Scene& Target() { return _scene; }
    void Step(std::function<void(Scene&)> step) {
        _steps.push_back([step = std::move(step)](Scene& s) {
            step(s);
            return true;
        });
    }
    // A step that takes as many frames as it needs: it runs again on the next frame until it
    // returns true (waiting for work on another thread, say). Loading at once waits for it.
    void StepUntil(std::function<bool(Scene&)> step) { _steps.push_back(std::move(step)); }

private:
    friend class SceneManager;
    Scene& _scene;
    std::vector<std::function<bool(Scene&)>> _steps;
};

// The progress of a background scene load or unload.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }

private:
    friend class SceneManager;
    float _progress = 0.0f;
    bool _done = false;
};

// Knows the scenes the program can build, loads them (at once, or in the background over
// several frames), unloads them, and runs the frame for every loaded scene's components.
class SceneManager {
public:
    using Builder = std::function<void(SceneBuild&)>;
    static constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";

    static SceneManager& Main();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return _builders.count(name) > 0; }

    // Builds the scene now; in single mode every other scene is unloaded first.
    Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Builds the scene over the next frames, one build step a frame; the scene becomes loaded
    // (and in single mode replaces the others) when its last step has run. Nothing when the
    // name is unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
    // Unloads the scene at the end of the next frame.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    void UnloadAll();

    Scene* GetScene(const std::string& name) const;
    Scene& PersistentScene();
    std::vector<Scene*> LoadedScenes() const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : AllScenes()) {
            if (!s->IsLoaded()) continue;
            if (T* t = s->FindComponent<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    // One frame: background loads advance, components Start/Update/LateUpdate, routines
    // resume, destroyed objects and unloaded scenes go.
    void Frame();

    // Called by GameObject when its state changes, so the update order is rebuilt.
    void MarkDirty() { _dirty = true; }
    long long NextSequence() { return ++_sequence; }

private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuild> build;
        size_t next = 0;
        std::shared_ptr<AsyncOperation> op;
    };
    struct PendingUnload {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };

    std::vector<Scene*> AllScenes() const;
    void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void Unload(Scene* scene);
    void AdvanceLoads();
    void CollectGarbage();

    std::map<std::string, Builder> _builders;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<PendingLoad> _loads;
    std::vector<PendingUnload> _unloads;
    std::vector<Component*> _order;
    std::vector<std::unique_ptr<Scene>> _graveyard;
    bool _inFrame = false;
    bool _dirty = true;
    long long _sequence = 0;
};

}  // namespace engine
