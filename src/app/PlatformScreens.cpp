/*
 * Registers four sample screens, each with a name, a description and a function that builds it on
 * the overlay stack of the given context. Each function keeps its presenter or view in a static
 * pointer of its own, so that object outlives the call that returns its screen. Opening the same
 * name again replaces it.
 */
#include "app/PlatformScreens.h"

#include "app/ui/AdOverlayScreen.h"
#include "app/ui/LeaderboardScreen.h"
#include "app/ui/LoadingScreenView.h"
#include "engine/ui/ScreenStack.h"
#include "ui/ScreenContext.h"

#include <memory>

namespace app {

void RegisterPlatformScreens() {
    auto& r = gameui::GameScreens();
    r.Register("leaderboard", "The local leaderboard window with ten scores, two of them the player's",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   // One presenter at a time; its window lives on the context's overlay stack.
                   static std::unique_ptr<LeaderboardScreen> presenter;
                   // The new presenter is built before the assignment destroys the old one, so for
                   // a moment both exist.
                   presenter = std::make_unique<LeaderboardScreen>(&c.overlays);
                   services::LeaderboardView view;
                   view.PlayerId = "player-4f2a9c";
                   // The player's identifier stands second and sixth, so two rows match PlayerId.
                   // The others run from a single letter to a long hyphenated name and include
                   // Cyrillic letters.
                   const char* ids[] = {"aurora-trading-company",
                                        "player-4f2a9c",
                                        "north-star-7",
                                        "Константин Константинопольский",
                                        "k",
                                        "player-4f2a9c",
                                        "a-very-long-player-identifier-from-the-service",
                                        "m-13",
                                        "zed",
                                        "q"};
                   long long score = 987654321;
                   for (const char* id : ids) {
                       view.Entries.push_back({id, score, 1700000000});
                       // Each score is two thirds of the one before, rounded down: 987654321,
                       // 658436214, 438957476 and so on. The rows are therefore already in falling
                       // order.
                       score = score * 2 / 3;
                   }
                   return presenter->Open(view);
               });
    r.Register("leaderboard-empty", "The leaderboard window before any score",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   static std::unique_ptr<LeaderboardScreen> presenter;
                   presenter = std::make_unique<LeaderboardScreen>(&c.overlays);
                   return presenter->Open(services::LeaderboardView{});
               });
    r.Register("ad-overlay", "The desktop advertisement, twelve seconds before the reward",
               [](gameui::ScreenContext& c) -> engine::ui::Screen* {
                   static std::unique_ptr<AdOverlayScreen> presenter;
                   presenter = std::make_unique<AdOverlayScreen>(&c.overlays, nullptr);
                   // Shown with 30 first and then set to 12, the overlay stands partway through
                   // its countdown.
                   presenter->ShowAdOverlay(30);
                   presenter->SetCountdown(12);
                   return presenter->Root();
               });
    r.Register("loading", "The loading screen at 40 %", [](gameui::ScreenContext& c) -> engine::ui::Screen* {
        static std::unique_ptr<LoadingScreenView> view;
        view = std::make_unique<LoadingScreenView>(&c.overlays);
        view->SetVersionText("1.0.0");
        // Progress is a fraction, so 0.4 is the 40 % of the description. It is set before the
        // screen becomes visible.
        view->SetProgress(0.4f);
        view->SetLoadingScreenVisible(true);
        // The cast is not checked at run time: LoadingCanvas() has to be a Screen.
        return static_cast<engine::ui::Screen*>(view->LoadingCanvas());
    });
}

}  // namespace app
