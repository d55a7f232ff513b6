/*
 * Tries on each frame to build the level's tutorials, and once they exist only updates them. They
 * need the game manager, the level controller, an open game screen and the overlay view; the globe
 * is optional and is reached through callbacks made here. On destruction the tutorials are
 * disabled before they are freed, while the overlay view stays for the next level.
 */
#include "app/LevelTutorialsHost.h"

#include "app/LevelGameScreen.h"
#include "app/ui/UiRoot.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScreenStack.h"
#include "globe/CountrySelector.h"
#include "globe/GlobeScene.h"
#include "globe/LevelGlobe.h"
#include "globe/Planet.h"
#include "tutorial/LevelTutorials.h"
#include "tutorial/TutorialBaseView.h"
#include "ui/game/UIGameScreen.h"

namespace app {

namespace {
// The one overlay of the program, kept on the overlay layer across levels.
tutorial::TutorialBaseView* OverlayView() {
    auto* overlays = UiRoot::Main().Overlays();
    if (!overlays) return nullptr;
    if (auto* v = tutorial::TutorialBaseView::Find(overlays)) return v;
    return static_cast<tutorial::TutorialBaseView*>(overlays->AddChild(std::make_unique<tutorial::TutorialBaseView>()));
}

tutorial::TutorialGlobe GlobeOf(globe::GlobeWorld* world) {
    tutorial::TutorialGlobe g;
    // With no planet to drive, the result goes back as it was built, with none of the callbacks
    // below set.
    if (!world || !world->planet) return g;
    globe::Planet* planet = world->planet;
    // The callbacks hold raw pointers to the planet, the rig inside the world and the selector, so
    // they must not be called once the globe is gone.
    globe::GlobeRig* rig = &world->rig;
    globe::CountrySelector* selector = world->selector;
    g.PivotYawDegrees = [planet] { return planet->CamRotation().y; };
    g.IsPanned = [planet] { return planet->IsPanned(); };
    g.IsZooming = [planet] { return planet->IsZooming(); };
    g.OrthographicSize = [rig] { return rig->camera.orthographicSize; };
    g.SetOrthographicSize = [rig](float s) {
        rig->camera.orthographicSize = s;
        rig->UpdateCamera();
    };
    g.LockPanning = [planet](bool on) { planet->PanningLocked = on; };
    g.LockZooming = [planet](bool on) { planet->ZoomingLocked = on; };
    // The selector is captured as it is now, null or not; one set on the world later is not seen.
    g.ResetSelectedColor = [selector] {
        if (selector) selector->ResetSelectedColor();
    };
    return g;
}
}  // namespace

void LevelTutorialsHost::Update() {
    if (_tutorials) {
        _tutorials->Update();
        return;
    }
    auto* scene = GetScene();
    auto* manager = core::GameManager::Instance();
    if (!scene || !manager) return;
    auto* holder = scene->FindComponent<LevelGameScreen>();
    auto* controller = scene->FindComponent<core::LevelController>();
    // Screen() is null until LevelGameScreen::InitViews has opened the game screen, so this
    // returns quietly and the next frame tries again.
    if (!holder || !holder->Screen() || !controller) return;
    tutorial::TutorialBaseView* view = OverlayView();
    if (!view) return;
    view->SetMainRaycaster(UiRoot::Main().Screens());
    auto* globeViews = scene->FindComponent<globe::LevelGlobe>();
    _tutorials = std::make_unique<tutorial::LevelTutorials>(*manager, *controller, *holder->Screen(), *view,
                                                            GlobeOf(globeViews ? globeViews->World() : nullptr));
    // The first update follows in the frame that builds the tutorials, so no frame is lost.
    _tutorials->Update();
}

void LevelTutorialsHost::OnDestroy() {
    if (_tutorials) _tutorials->DisableAll();
    _tutorials.reset();
}

void AddTutorialsIfDrawn(engine::Scene& scene) {
    if (!UiRoot::Main().HasWindow()) return;
    scene.CreateObject("Tutorials")->AddComponent<LevelTutorialsHost>();
}

}  // namespace app
