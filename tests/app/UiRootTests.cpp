#include "app/ui/UiRoot.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenStack.h"

#include <gtest/gtest.h>

using engine::ui::Screen;

// The back key reaches the topmost overlay first, then the topmost screen; nothing while the
// loader covers the screen.
TEST(UiRootTest, BackGoesToTheTopOverlayThenTheTopScreen) {
    auto& root = app::UiRoot::Main();
    root.Reset();
    auto* game = root.Screens()->Open<Screen>("Game");
    game->closeOnBack = false;
    auto* window = root.Screens()->Open<Screen>("Window", Screen::Kind::Modal);
    auto* ad = root.Overlays()->Open<Screen>("Ad", Screen::Kind::Modal);
    auto* loading = root.Loader()->Add<Screen>("Loading");
    loading->Open(false);
    EXPECT_TRUE(root.HandleBack());  // taken, and nothing closes under the loader
    EXPECT_TRUE(ad->IsOpen());
    loading->Close(false);
    EXPECT_TRUE(root.HandleBack());
    EXPECT_FALSE(ad->IsOpen());
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(root.HandleBack());
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(root.HandleBack());  // the game screen decides what back means there
    EXPECT_TRUE(game->IsOpen());
    engine::TweenManager::Main().KillAll();
    root.Reset();
}
