#include "ui/ScreenContext.h"
#include "ui/menus/MenuScreens.h"
#include "ui/news/NewsScreens.h"

#include "engine/ui/ScreenStack.h"
#include "ui/StatusStrip.h"
#include "ui/game/GameScreenEntries.h"

namespace gameui {

namespace {
// One line per screen or window; a name is what `shot --screen` and `ui check` use.
void RegisterAll(GameScreenRegistry& r) {
    r.Register(
        "status-strip", "The strip over the running level: country, date, budget, share",
        [](ScreenContext& c) -> engine::ui::Screen* { return c.screens.Open<StatusStrip>(c.level, c.calendar); });
    game::RegisterGameScreenEntries(r);
    RegisterMenuScreens(r);
    RegisterNewsPerkScreens(r);
}
}  // namespace

GameScreenRegistry& GameScreens() {
    static GameScreenRegistry registry = [] {
        GameScreenRegistry r;
        RegisterAll(r);
        return r;
    }();
    return registry;
}

}  // namespace gameui
