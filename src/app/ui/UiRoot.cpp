/*
 * Owns the canvas and its three stretched layers. Reset replaces the whole canvas, so node
 * pointers obtained earlier must be fetched again; the window flag survives it.
 */
#include "app/ui/UiRoot.h"

namespace app {

UiRoot& UiRoot::Main() {
    static UiRoot root;
    return root;
}

UiRoot::UiRoot() { Reset(); }

void UiRoot::Reset() {
    _canvas = std::make_unique<engine::ui::Canvas>();
    _canvas->name = "UiRoot";
    _screens = _canvas->Add<engine::ui::Node>("Screens");
    _screens->Stretch();
    _overlays = _canvas->Add<engine::ui::Node>("Overlays");
    _overlays->Stretch();
    _loader = _canvas->Add<engine::ui::Node>("Loader");
    _loader->Stretch();
}

}  // namespace app
