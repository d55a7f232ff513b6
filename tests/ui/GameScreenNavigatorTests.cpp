// The game screen's navigation: which screen and chrome each button leads to, the footer tabs, and
// the speed changes around the central bank screen.
#include "ui/game/GameScreenNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gameui::game;

namespace {

// Drives a GameScreenNavigator with no real screen behind it and checks where each button leads.
// The navigator asks for its side effects through GameScreenHost, and the recording host stores
// them, so a test can compare the navigator's own state with what it asked for. Pauses, restores,
// perk screens and the news go into one list in the order they came; the selector and the planet
// actors keep just their last value, and saves are counted.
class RecordingHost : public GameScreenHost {
public:
    void PauseForScreen() override { Calls.push_back("pause"); }
    void RestoreGameSpeed() override { Calls.push_back("restore"); }
    void EnableCountrySelector(bool enabled) override { Selector = enabled; }
    void ShowPlanetActors(bool show) override { PlanetActors = show; }
    void SaveGame() override { ++Saves; }
    void ShowPerkScreen(bool isScience) override { Calls.push_back(isScience ? "science" : "production"); }
    void ShowNewsList() override { Calls.push_back("news"); }
    // Tells whether a call came at all, whatever its place or count; tests that care about order
    // compare Calls itself.
    bool Took(const std::string& call) const {
        for (auto& c : Calls)
            if (c == call) return true;
        return false;
    }
    std::vector<std::string> Calls;
    bool Selector = true, PlanetActors = true;
    int Saves = 0;
};

class Navigation : public ::testing::Test {
public:
    // Declared before the navigator because members are built in this order and the navigator is
    // constructed with the host.
    RecordingHost host;
    GameScreenNavigator nav{host};
};

TEST_F(Navigation, EachButtonShowsItsScreenWithItsChrome) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and act just on the navigator
        // they are given.
        void (*act)(GameScreenNavigator&);
        GameScreenId screen;
        ScreenChrome chrome;
    };
    const Case cases[] = {
        {"government tab",
         [](GameScreenNavigator& n) { n.GovernmentTab(); },
         GameScreenId::Government,
         {true, true, false}},
        {"central bank",
         [](GameScreenNavigator& n) {
             n.GovernmentTab();
             n.CentralBankButton();
         },
         GameScreenId::CentralBank,
         {true, true, false}},
        {"production tab", [](GameScreenNavigator& n) { n.ProductionTab(); }, GameScreenId::Perks, {true, false, true}},
        {"science tab", [](GameScreenNavigator& n) { n.ScienceTab(); }, GameScreenId::Perks, {true, false, true}},
        {"settings button",
         [](GameScreenNavigator& n) { n.SettingsButton(); },
         GameScreenId::Settings,
         {false, true, false}},
        {"settings from the news",
         [](GameScreenNavigator& n) {
             // Chrome depends on the way in: settings reached from the news have all three flags
             // off, while the settings button gives {false, true, false}.
             n.NewsButton();
             n.SettingsFromNews();
         },
         GameScreenId::Settings,
         {false, false, false}},
        {"news button", [](GameScreenNavigator& n) { n.NewsButton(); }, GameScreenId::News, {false, true, false}},
        {"settings closed",
         [](GameScreenNavigator& n) {
             n.SettingsButton();
             n.SettingsClosed();
         },
         GameScreenId::Main,
         {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pair for each case, so no case starts from the screen or tab that the one before
        // it left.
        RecordingHost h;
        GameScreenNavigator n(h);
        c.act(n);
        EXPECT_EQ(n.Current(), c.screen);
        EXPECT_EQ(n.Chrome(), c.chrome);
    }
}

TEST_F(Navigation, TappingTheSelectedTabAgainReturnsToTheGlobe) {
    // This button also selects the Government tab, so the GovernmentTab call below counts as the
    // second tap and leads back to the globe.
    nav.GovernmentMainButton();
    EXPECT_TRUE(nav.FooterTabsShown());
    EXPECT_EQ(nav.Selected(), FooterTab::Government);
    EXPECT_FALSE(host.Selector);
    nav.GovernmentTab();
    EXPECT_EQ(nav.Current(), GameScreenId::Main);
    EXPECT_EQ(nav.Selected(), FooterTab::None);
    EXPECT_FALSE(nav.FooterTabsShown());
    EXPECT_TRUE(host.Selector);
    EXPECT_EQ(host.Saves, 1) << "returning to the globe saves";
    nav.ScienceTab();
    EXPECT_FALSE(host.PlanetActors) << "the planes leave the globe on the perk screen";
    EXPECT_TRUE(host.Took("science"));
    nav.ScienceTab();
    EXPECT_EQ(nav.Current(), GameScreenId::Main);
    EXPECT_TRUE(host.PlanetActors);
}

TEST_F(Navigation, CentralBankPausesAndTheGovernmentTabRestoresWithoutChangingTheTab) {
    nav.GovernmentTab();
    nav.CentralBankButton();
    // Comparing the whole list also proves that opening the government screen recorded no call.
    EXPECT_EQ(host.Calls, std::vector<std::string>{"pause"});
    // The Government tab is still selected here, yet this tap does not lead to the globe: from the
    // central bank it goes back to the government screen.
    nav.GovernmentTab();
    EXPECT_EQ(nav.Current(), GameScreenId::Government);
    EXPECT_EQ(nav.Selected(), FooterTab::Government);
    EXPECT_EQ(host.Calls, (std::vector<std::string>{"pause", "restore"}));
    // Back from the central bank restores too.
    nav.CentralBankButton();
    nav.Back();
    EXPECT_EQ(nav.Current(), GameScreenId::Government);
    EXPECT_EQ(host.Calls.back(), "restore");
}

TEST_F(Navigation, LeavingTheCentralBankThroughAPerkTabKeepsThePause) {
    nav.GovernmentTab();
    nav.CentralBankButton();
    nav.ProductionTab();
    EXPECT_EQ(nav.Current(), GameScreenId::Perks);
    EXPECT_FALSE(host.Took("restore"));
}

TEST_F(Navigation, BackOnTheGlobeDoesNothingAndLeavesExtendedScreens) {
    nav.Back();
    EXPECT_EQ(nav.Current(), GameScreenId::Main);
    // Back on the globe is not a return to it, so it must not save.
    EXPECT_EQ(host.Saves, 0);
    nav.ProductionTab();
    nav.Back();
    EXPECT_EQ(nav.Current(), GameScreenId::Main);
    EXPECT_EQ(nav.Selected(), FooterTab::None);
    nav.SettingsButton();
    nav.Back();
    EXPECT_EQ(nav.Current(), GameScreenId::Settings) << "the back button works only on the extended screens";
}

TEST_F(Navigation, AfterTheGameIsOverOnlyBackSettingsAndNewsWork) {
    // From here the navigator itself refuses the tabs; the host plays no part in it.
    nav.GameOver();
    nav.GovernmentTab();
    nav.GovernmentMainButton();
    nav.ProductionTab();
    EXPECT_EQ(nav.Current(), GameScreenId::Main);
    nav.UpgradeButton();
    EXPECT_EQ(nav.Current(), GameScreenId::Main);
    EXPECT_TRUE(nav.FooterTabsShown()) << "the upgrade button only shows the footer bar";
    nav.SettingsButton();
    EXPECT_EQ(nav.Current(), GameScreenId::Settings);
    nav.NewsButton();
    EXPECT_EQ(nav.Current(), GameScreenId::News);
}

}  // namespace
