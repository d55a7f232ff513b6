/*
 * Turns the owner's state and the component's own enabled flag into lifecycle hooks, by comparing
 * the wanted state with the last one and calling a hook only on a change.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

Scene* Component::GetScene() const { return _owner ? _owner->GetScene() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshLive();
    SceneManager::Main().MarkDirty();
}

bool Component::IsActiveAndEnabled() const { return _live; }

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Main().Start(std::move(routine), this);
}

void Component::StopAllRoutines() { RoutineScheduler::Main().StopOwnedBy(this); }

void Component::DestroyOwner() {
    if (_owner) _owner->Destroy();
}

void Component::RefreshLive() {
    const bool objectLive = _owner && _owner->IsLive() && !_owner->IsDestroyed();
    // Awake ignores _enabled, so a disabled component still gets it.
    if (objectLive && !_awake) {
        _awake = true;
        Awake();
    }
    const bool wantLive = objectLive && _enabled;
    if (wantLive && !_live) {
        // Set before the hook runs, so a SetEnabled(false) inside OnEnable sees a live component
        // and calls OnDisable.
        _live = true;
        OnEnable();
    } else if (!wantLive && _live) {
        _live = false;
        OnDisable();
    }
    if (!objectLive) StopAllRoutines();
}

}  // namespace engine
