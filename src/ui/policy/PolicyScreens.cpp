/*
 * Opens the policy windows on the context's screen stack and registers them under names. Each
 * registered opener goes through OpenGovernmentScreen first, so the national standards window and
 * the central bank come up over the government screen.
 */
#include "ui/policy/PolicyScreens.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/ui/ScreenStack.h"
#include "ui/policy/UICentralBankScreen.h"
#include "ui/policy/UIGovernmentScreen.h"
#include "ui/policy/UINationalStandardsWindow.h"

namespace gameui {

UIGovernmentScreen* OpenGovernmentScreen(ScreenContext& c, std::function<bool()> isGlobalDiagram) {
    UIGovernmentScreen::Options options;
    options.isGlobalDiagram = std::move(isGlobalDiagram);
    core::LevelController* level = &c.level;
    core::GameManager* manager = &c.manager;
    core::TimeManager* calendar = &c.calendar;
    engine::ui::ScreenStack* screens = &c.screens;
    // The callback runs long after this function has returned, so it copies pointers to the level,
    // manager, calendar and stack instead of holding the context by reference. Those four must
    // outlive the window.
    options.onCentralBankClick = [level, manager, calendar, screens] {
        // A click while the bank is already on the stack opens no second window.
        if (!screens->FindScreen("CentralBank")) screens->Open<CentralBankScreenWindow>(*level, *manager, *calendar);
    };
    auto* window = c.screens.Open<GovernmentScreenWindow>(c.level, c.manager, c.calendar, std::move(options));
    // Callers get the window's content, not the window, and null when the stack opened none.
    return window ? window->Content() : nullptr;
}

void RegisterPolicyScreens(GameScreenRegistry& r) {
    r.Register("government", "The government screen: tax and key-rate sliders, figures, inflation, market pie",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   OpenGovernmentScreen(c);
                   // OpenGovernmentScreen returns the content, so the screen itself is looked up
                   // on the stack by name.
                   return c.screens.FindScreen("Government");
               });
    r.Register("government-global", "The government screen with the world market pie",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   // A switch that constantly answers true keeps the pie on the world market.
                   OpenGovernmentScreen(c, [] { return true; });
                   return c.screens.FindScreen("Government");
               });
    r.Register("national-standards", "The national standards window over the government screen",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   auto* g = OpenGovernmentScreen(c);
                   // Without a government screen there is nothing to open the standards from, and
                   // the result is null.
                   return g ? static_cast<engine::ui::Screen*>(g->OpenNationalStandards()) : nullptr;
               });
    r.Register("central-bank", "The central bank: six reserves, inflation rows, reserve pie (pauses the game)",
               [](ScreenContext& c) -> engine::ui::Screen* {
                   OpenGovernmentScreen(c);
                   return c.screens.Open<CentralBankScreenWindow>(c.level, c.manager, c.calendar);
               });
}

}  // namespace gameui
