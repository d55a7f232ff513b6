/*
 * Looks up the scene's level controller and the global calendar when the component starts, opens a
 * strip that reads both, and closes that strip on destruction.
 */
#include "app/LevelShellHud.h"

#include "app/ui/UiRoot.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "ui/StatusStrip.h"

namespace app {

void LevelShellHud::Start() {
    auto* level = GetScene() ? GetScene()->FindComponent<core::LevelController>() : nullptr;
    auto* calendar = core::TimeManager::Instance();
    // Without a scene, a level or a calendar nothing opens, and Root() stays null.
    if (!level || !calendar) {
        engine::Log::Error("The status strip found no running level");
        return;
    }
    _screen = UiRoot::Main().Screens()->Open<gameui::StatusStrip>(*level, *calendar);
}

void LevelShellHud::OnDestroy() {
    // The strip reads the level: it goes with it, at once.
    if (_screen) _screen->Close(false);
    _screen = nullptr;
}

}  // namespace app
