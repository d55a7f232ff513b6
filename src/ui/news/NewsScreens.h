#pragma once

#include "engine/ui/Screen.h"
#include "ui/ScreenContext.h"

namespace gameui {

// The news and perk screens by name, for `shot --screen` and `ui check`, until the game screen
// holds them: "news-ticker" (the ticker with a button to the list), "news-popup", "news-list",
// "perks-science", "perks-production", "perk-popup" (and its greyed, bought and locked looks).
void RegisterNewsPerkScreens(GameScreenRegistry& r);

// A bar at the foot of the level with the news ticker and a button that opens the news list;
// news popups open over it as news are released.
class NewsBarScreen : public engine::ui::Screen {
public:
    explicit NewsBarScreen(ScreenContext& c);
    bool OnBack() override { return false; }
    class UINewsPanel* Ticker() const {
        return _ticker;
    }

private:
    class UINewsPanel* _ticker = nullptr;
};

}  // namespace gameui
