#include "ui/ScreenContext.h"
#include "ui/menus/MenuScreens.h"
#include "ui/news/NewsScreens.h"
#include "ui/policy/PolicyScreens.h"

#include "engine/ui/ScreenStack.h"
#include "ui/game/GameScreenEntries.h"
#include "ui/trading/TradingScreens.h"

namespace gameui {

namespace {
// One line per screen or window; a name is what `shot --screen` and `ui check` use.
void RegisterAll(GameScreenRegistry& r) {
    game::RegisterGameScreenEntries(r);
    RegisterMenuScreens(r);
    RegisterNewsPerkScreens(r);
    RegisterPolicyScreens(r);
    RegisterTradingScreens(r);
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
