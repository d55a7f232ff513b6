#pragma once

#include "engine/core/Routine.h"

#include <string>

namespace engine {

class GameObject;
class Scene;

// A piece of behaviour attached to a GameObject. Lifecycle, as the main loop runs it:
// Awake once when the object first comes alive, OnEnable/OnDisable whenever the component
// becomes active and enabled or stops being so (subscribe to events there), Start once before
// the first Update, Update and LateUpdate every frame in UpdateOrder, OnDestroy at the end.
class Component {
public:
    virtual ~Component() = default;

    GameObject* Owner() const { return _owner; }
    Scene* GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object in a running scene.
    bool IsActiveAndEnabled() const;

    // Lower runs first; ties run in creation order.
    virtual int UpdateOrder() const { return 0; }

    // Starts a timed routine owned by this component: it ends, without resuming, when the
    // component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Destroys the owning object at the end of the frame.
    void DestroyOwner();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class SceneManager;
    void RefreshLive();

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _live = false;  // OnEnable has run and OnDisable not since
    long long _sequence = 0;
};

}  // namespace engine
