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
    _screens = _canvas->Add<engine::ui::ScreenStack>("Screens");
    _overlays = _canvas->Add<engine::ui::ScreenStack>("Overlays");
    _loader = _canvas->Add<engine::ui::Node>("Loader");
    _loader->Stretch();
}

bool UiRoot::HandleBack() {
    // Nothing answers the back key while the loader covers the screen.
    for (auto& c : _loader->Children()) {
        if (c->ActiveSelf()) return true;
    }
    return _overlays->Back() || _screens->Back();
}

}  // namespace app
