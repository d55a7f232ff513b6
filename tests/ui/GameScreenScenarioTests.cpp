// A level played through the game screen as a player would: taps on named nodes of the real
// screen (laid out with the real fonts, no GL), the simulation stepped frame by frame.
#include "core/GameManager.h"
#include "core/HeadlessGame.h"
#include "core/LevelController.h"
#include "engine/core/Json.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "rules/ContentCheck.h"
#include "rules/GameOver.h"
#include "support/FixtureContent.h"
#include "ui/game/UIGameScreen.h"
#include "ui/game/UIWindows.h"
#include "ui/menus/MenuAudio.h"

#include <gtest/gtest.h>

using namespace gameui::game;
using engine::ui::Node;

namespace {

// The globe's part of the views, without a globe: a country's key colour is its id in red.
class KeyColorViews : public core::LevelViews {
public:
    // Null until Start has built the screen. The level already starts and runs a day with these
    // views, and a panel call that comes before then is dropped.
    UIGameScreen* screen = nullptr;
    // The reverse of Key. Adding 0.5 before the cut to int rounds to the nearest id: id 7 is
    // stored as 7/255, may come back as 6.9999, and 7.4999 is cut to 7. It returns an id for every
    // colour, whether or not a country has it.
    std::optional<core::CountryId> FindCountryByKeyColor(const core::ColorData& c) override {
        return static_cast<core::CountryId>(static_cast<int>(c.R * 255.0f + 0.5f));
    }
    std::optional<core::ColorData> KeyColorOf(core::CountryId id) override { return Key(id); }
    void ShowCountryPanel(const core::CountryData& d, core::CountryState& s, bool trade) override {
        if (screen) screen->ShowCountryPanel(d, s, trade);
    }
    void ShowGlobalMarketPanel() override {
        if (screen) screen->ShowGlobalMarketPanel();
    }
    static core::ColorData Key(core::CountryId id) { return {static_cast<int>(id) / 255.0f, 0, 0, 1}; }
};

class GameScreenScenario : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        engine::Paths::SetAssetDir(MG_ASSET_DIR);
        // The font library is shared by the whole process, so the fonts are loaded only if an
        // earlier suite has not done it.
        ASSERT_TRUE(engine::FontLibrary::Main().Find("regular") >= 0 ||
                    engine::FontLibrary::Main().LoadStandardFonts());
        auto table = engine::ReadTextFile(engine::Paths::Asset("l10n/terms.tsv"));
        ASSERT_TRUE(table);
        ASSERT_TRUE(engine::Localization::Main().LoadTable(*table));
    }

    // The game's content comes from the fixture directory, while the fonts and terms are the
    // shipped ones.
    GameScreenScenario() : game(core::ContentLoader::LoadDirectory(testing_support::FixtureDir()).Content) {}
    // Clears the screens while the fixture's members are still alive, then the tweens and the
    // random seed, which are global and would otherwise carry over into the next test.
    ~GameScreenScenario() override {
        stack->Clear();
        engine::TweenManager::Main().KillAll();
        engine::Random::ClearGlobalSeed();
    }

    // Each test calls this first, since stack and screen are null before it. It is not part of the
    // constructor because ASSERT_TRUE returns from its function, which a constructor does not
    // allow. The order is fixed: game, level, a day of play, then the screen built on the level's
    // controller. The seed makes every run the same.
    void Start() {
        engine::Random::SetGlobalSeed(3);
        ASSERT_TRUE(game.NewGame(core::FractionId::US, core::IndustryId::Cars, 4));
        // Past the first tutorial, which lets only one country be picked.
        game.Manager().GameState().CompletedTutorials.push_back(0);
        game.StartLevel(&views);
        game.RunDays(1);
        canvas.SetScreen({2400, 1080});
        canvas.SetSafeAreaInsets({96, 0, 0, 0});
        stack = canvas.Add<engine::ui::ScreenStack>();
        stack->Stretch();
        GameScreenServices services;
        // Reads the flag at each call, so a test can make an ad ready after the screen is built.
        services.RewardedAdReady = [this] { return adReady; };
        // Like the ads manager with a limit of one: a watched ad ends the offers.
        services.ShowRewardedAd = [this](std::function<void(bool)> done) {
            // The flag falls before the answer is given, so whatever the screen does in reply
            // already finds no ad ready. The answer comes within the call, with no wait for an ad
            // to play.
            if (adWatched) adReady = false;
            done(adWatched);
        };
        services.EnableCountrySelector = [this](bool on) { selectorOn = on; };
        auto owned = std::make_unique<UIGameScreen>(game.Controller(), game.Manager(), std::move(services));
        // Push takes ownership, so the plain pointer is taken before the move.
        screen = owned.get();
        views.screen = screen;
        stack->Push(std::move(owned), false);
        Frames(2);
    }
    // Frames of the level with the interface on real time.
    void Frames(int n) {
        // The level steps first, then the tweens, then the nodes, so the interface shows the state
        // of the same frame. Sixty frames are a second of real time: Frames(30) is half a second
        // and Frames(250) a little over four.
        for (int i = 0; i < n; ++i) {
            game.RunFrame();
            engine::TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
            canvas.UpdateNodes(1.0f / 60);
        }
        // One layout at the end, so that rectangles read after the call are up to date.
        canvas.LayoutNow();
    }
    // Lays out first because callers go on to read the node's rectangle. A path begins with the
    // name of a screen on the stack, such as "Game" or "InfoWindow".
    Node* Find(const std::string& path) {
        canvas.LayoutNow();
        return stack->FindPath(path);
    }
    // A tap on the middle of a node found by its path; the node must be there and shown.
    void Tap(const std::string& path) {
        Node* n = Find(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->ActiveInHierarchy()) << path << " is hidden";
        engine::Rect r = n->CanvasRect();
        // CanvasRect is in canvas units, while HitTest and pointer events take pixels.
        glm::vec2 px = glm::vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f) * canvas.PixelScale();
        // The topmost node at that point may be a child of the target, such as its caption, and
        // that counts as a hit. Anything else there means that the target is covered.
        ASSERT_EQ(canvas.HitTest(px) == n || IsInside(canvas.HitTest(px), n), true) << path << " is covered";
        engine::PointerEvent e;
        // Press and release at the same point, so the gesture is a tap and not a drag.
        e.position = e.start = px;
        e.phase = engine::PointerPhase::Down;
        canvas.HandlePointer(e);
        e.phase = engine::PointerPhase::Up;
        canvas.HandlePointer(e);
        // A third of a second. The level runs on during it unless paused, so a test that compares
        // amounts of money has to pause first.
        Frames(20);  // windows finish arriving
    }
    // Walks up from the hit node through its parents. A node counts as inside itself, and a null
    // hit is inside nothing.
    static bool IsInside(Node* hit, Node* n) {
        for (Node* p = hit; p; p = p->Parent())
            if (p == n) return true;
        return false;
    }
    // Compares the key of the term and not the shown text, so the checks hold in any language. A
    // missing node or one that is not a label gives "<no label>", which fails the comparison with
    // a readable message.
    std::string TermOf(const std::string& path) {
        auto* l = dynamic_cast<engine::ui::Label*>(Find(path));
        return l ? l->Term() : "<no label>";
    }
    // Looked up at each call and not stored, because a restart replaces the level.
    core::PlayerState& Player() { return *game.Level().Player; }
    core::LevelController& Level() { return game.Controller(); }

    // Members are destroyed in reverse order, so the canvas and its nodes go before the game.
    core::HeadlessGame game;
    KeyColorViews views;
    engine::ui::Canvas canvas;
    engine::ui::ScreenStack* stack = nullptr;
    UIGameScreen* screen = nullptr;
    bool adReady = false, adWatched = true, selectorOn = true;
};

TEST_F(GameScreenScenario, OpensEveryScreenOfTheTableAndComesBack) {
    // One long walk: each step starts on the screen where the last one ended, so the steps cannot
    // be reordered.
    Start();
    Tap("Game/Bottom/GovernmentMain");
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::Government);
    EXPECT_TRUE(Find("Game/Footer/Government")->IsSelected());
    EXPECT_TRUE(Find("Game/Back")->ActiveInHierarchy()) << "the back button on an extended screen";
    EXPECT_TRUE(Find("Game/StatsExtended")->ActiveInHierarchy());
    EXPECT_FALSE(selectorOn) << "the globe selector is off away from the globe";
    Tap("Game/GovernmentScreen/CentralBank");
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::CentralBank);
    EXPECT_EQ(Level().CurrentGameSpeed(), core::GameSpeedState::Paused);
    EXPECT_TRUE(Find("Game/TimePanel/Pause")->IsSelected()) << "the time panel shows the pause";
    Tap("Game/Footer/Government");
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::Government);
    EXPECT_EQ(Level().CurrentGameSpeed(), core::GameSpeedState::Played) << "the chosen speed comes back";
    Tap("Game/Footer/Production");
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::Perks);
    EXPECT_EQ(TermOf("Game/PerksScreen/PerksStat/Caption"), "GameScreen/ProductionStat");
    Tap("Game/Footer/Science");
    EXPECT_EQ(TermOf("Game/PerksScreen/PerksStat/Caption"), "GameScreen/ScienceStat");
    Tap("Game/PerksScreen/PerksStat/Info");
    ASSERT_NE(stack->FindScreen("InfoWindow"), nullptr);
    EXPECT_EQ(TermOf("InfoWindow/Title"), "CommonUI/InfoWindow/Science/Title");
    Tap("InfoWindow/Close");
    // The tap has already run 20 frames; these give the window time to finish leaving the stack.
    Frames(20);
    EXPECT_EQ(stack->FindScreen("InfoWindow"), nullptr);
    Tap("Game/Back");
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::Main);
    EXPECT_TRUE(selectorOn);
    EXPECT_FALSE(Find("Game/Footer")->ActiveInHierarchy()) << "the tab bar goes with the globe view";
    Tap("Game/Bottom/Settings");
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::Settings);
    Tap("Game/SettingsScreen/Music");
    EXPECT_FALSE(game.Manager().GameState().MusicIsOn) << "the switch is stored";
    Tap("Game/SettingsScreen/Close");
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::Main);
    Tap("Game/Bottom/News");
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::News);
    // The news list is a screen of its own on the stack, so its path does not begin with "Game" as
    // that of the settings does.
    Tap("NewsList/Settings");
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::Settings);
    EXPECT_FALSE(screen->Navigator().Chrome().Background);
    // The screen's own back handling leaves the settings, although the navigator's Back does
    // nothing there.
    EXPECT_TRUE(screen->OnBack());
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::Main);
    // Upgrade selects the Science tab, so the tap on Science below is already the second one and
    // returns to the globe.
    Tap("Game/Bottom/Upgrade");
    EXPECT_TRUE(Find("Game/Footer/Science")->IsSelected());
    EXPECT_TRUE(Find("Game/Footer")->ActiveInHierarchy());
    Tap("Game/Footer/Science");
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::Main) << "the selected tab again goes back to the globe";
}

TEST_F(GameScreenScenario, SpeedFromTheTimePanelAndFromAScreenThatPauses) {
    Start();
    Tap("Game/TimePanel/Fast");
    EXPECT_EQ(Level().CurrentGameSpeed(), core::GameSpeedState::Fast);
    // Two speeds are kept: the one in force and the one the player chose. The central bank changes
    // the first, and leaving it brings the chosen one back.
    EXPECT_EQ(Level().SelectedGameSpeed, core::GameSpeedState::Fast);
    Tap("Game/Bottom/GovernmentMain");
    Tap("Game/GovernmentScreen/CentralBank");
    EXPECT_EQ(Level().CurrentGameSpeed(), core::GameSpeedState::Paused);
    // The pause toggle is on already: a tap records the pause as the player's choice.
    Node* pause = Find("Game/TimePanel/Pause");
    // Set by hand so that the tap reaches the toggle even if the panel has locked it for being on.
    pause->interactable = true;
    Tap("Game/TimePanel/Pause");
    EXPECT_EQ(Level().SelectedGameSpeed, core::GameSpeedState::Paused);
    Tap("Game/Back");
    EXPECT_EQ(Level().CurrentGameSpeed(), core::GameSpeedState::Paused) << "leaving keeps the chosen pause";
    Tap("Game/TimePanel/Play");
    EXPECT_EQ(Level().CurrentGameSpeed(), core::GameSpeedState::Played);
}

TEST_F(GameScreenScenario, APickedCountryShowsItsPanelAndTheTradeButtonOnlyWhereAllowed) {
    Start();
    // Counts both kinds of country, so the test cannot pass on content where the button is allowed
    // everywhere or nowhere.
    int withTrade = 0, without = 0;
    for (core::CountryState& c : game.Level().Countries) {
        if (c.CountryId == Player().CountryId) continue;
        // Picks the country as the globe would, by its key colour, which the views turn back into
        // the id.
        Level().OnCountrySelected(true, KeyColorViews::Key(c.CountryId));
        Frames(30);  // the right panel's 0.3 s
        EXPECT_EQ(TermOf("Game/CountryPanel/Title"), "Countries/" + core::EnumName(c.CountryId) + "/Title");
        const bool allowed = Level().CanShowTradeButton(c);
        EXPECT_EQ(screen->TradeButtonShown(), allowed) << core::EnumName(c.CountryId);
        // The trade button and the right panel exclude each other: for each picked country exactly
        // one of them is shown.
        EXPECT_EQ(Find("Game/RightPanel")->ActiveInHierarchy(), !allowed);
        (allowed ? withTrade : without)++;
        // The count has just been raised, so 1 means the first country with trade. One pass
        // through the window is enough, as it takes over 300 frames.
        if (allowed && withTrade == 1) {
            Tap("Game/Right/Trade");
            EXPECT_NE(stack->FindScreen("TradingWindow"), nullptr);
            EXPECT_FALSE(selectorOn);
            // The negotiation runs to its answer (at most 4 real seconds) before the window closes.
            Frames(30);
            // About 0.8 s after the tap, counting its own 20 frames, the negotiation is still
            // running and the window cannot be closed.
            EXPECT_FALSE(Find("TradingWindow/Close")->interactable);
            Frames(250);
            Tap("TradingWindow/Close");
            Frames(20);
            EXPECT_TRUE(selectorOn);
        }
    }
    EXPECT_GT(withTrade, 0);
    EXPECT_GT(without, 0);
    // With false nothing is picked, and the panel goes back to its default title.
    Level().OnCountrySelected(false, {});
    Frames(30);
    EXPECT_EQ(TermOf("Game/CountryPanel/Title"), "GameScreen/CountryInfoPanel/TitleDefault");
    EXPECT_FALSE(screen->TradeButtonShown());
}

// A tap on a market's panel, or a second pick of the same market, opens its country window;
// globe picking is off while it is open.
TEST_F(GameScreenScenario, TheCountryPanelOpensTheCountryWindow) {
    Start();
    const core::CountryId rival = game.Level().Enemies.front()->CountryId;
    // Asks IsOpen as well, because a window that is closing may still be found on the stack.
    auto open = [&] {
        auto* w = stack->FindScreen("CountryInfoWindow");
        return w && w->IsOpen();
    };
    Level().OnCountrySelected(true, KeyColorViews::Key(rival));
    Frames(30);
    // The first pick fills the panel and opens no window.
    EXPECT_FALSE(open());
    Tap("Game/CountryPanel");
    Frames(30);
    ASSERT_TRUE(open());
    EXPECT_EQ(TermOf("CountryInfoWindow/Title"), "Countries/" + core::EnumName(rival) + "/Title");
    EXPECT_FALSE(selectorOn);
    Tap("CountryInfoWindow/Close");
    Frames(30);
    EXPECT_FALSE(open());
    EXPECT_TRUE(selectorOn);
    // Closing the window left the country picked, so this pick is a repeated one and opens the
    // window without a tap on the panel.
    Level().OnCountrySelected(true, KeyColorViews::Key(rival));
    Frames(30);
    EXPECT_TRUE(open());
}

// Paused with nothing moving, the interface asks for no new frame.
TEST_F(GameScreenScenario, PausedWithNothingMovingDrawsNothingNew) {
    Start();
    Tap("Game/TimePanel/Pause");
    // 120 frames are 2 s, longer than the 1.5 s that the pie takes to fill.
    Frames(120);  // the diagram's fill and every motion end
    // Drops what the frames so far have marked, so that NeedsFrame answers just for the frames
    // below.
    canvas.ClearDirty();
    // A frame as the window loop runs it: the level, the tweens, the interface (which lays out
    // only when something changed).
    for (int i = 0; i < 30; ++i) {
        // Written out instead of calling Frames, which forces a layout at its end.
        game.RunFrame();
        engine::TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
        canvas.UpdateNodes(1.0f / 60);
        EXPECT_FALSE(canvas.NeedsFrame()) << "frame " << i;
    }
}

TEST_F(GameScreenScenario, StatisticsPopupPausesAndResumesAtNormalSpeed) {
    Start();
    // Fast is chosen first to show that closing the popup gives the normal speed and not the
    // chosen one.
    Tap("Game/TimePanel/Fast");
    Tap("Game/Stats");
    ASSERT_NE(stack->FindScreen("StatsPopup"), nullptr);
    EXPECT_EQ(Level().CurrentGameSpeed(), core::GameSpeedState::Paused);
    EXPECT_NE(Find("StatsPopup/Budget/Total"), nullptr);
    Tap("StatsPopup/Close");
    EXPECT_EQ(Level().CurrentGameSpeed(), core::GameSpeedState::Played);
}

// The in-game switches act on the audio as the menu's do: the group follows the switch and only
// switching on clicks.
TEST_F(GameScreenScenario, TheInGameSwitchesSetTheAudioAndClickOnlyWhenTurnedOn) {
    std::vector<gameui::MenuAudioRequest> heard;
    // Set before Start, so no request is missed. The sink is global and refers to a local list, so
    // it is removed at the end of the test.
    gameui::SetMenuAudioSink([&](const gameui::MenuAudioRequest& r) { heard.push_back(r); });
    Start();
    Tap("Game/Bottom/Settings");
    using Kind = enum gameui::MenuAudioRequest::Kind;
    struct Case {
        const char* path;
        Kind group;
        bool on;
    };
    // Both switches start on, so the first tap on each turns it off and the second on. The order
    // of the cases matters, and it leaves both on, as the checks after the loop expect.
    for (const Case& c : {Case{"Game/SettingsScreen/Music", Kind::MusicOn, false},
                          Case{"Game/SettingsScreen/Music", Kind::MusicOn, true},
                          Case{"Game/SettingsScreen/Sound", Kind::SoundOn, false},
                          Case{"Game/SettingsScreen/Sound", Kind::SoundOn, true}}) {
        SCOPED_TRACE(std::string(c.path) + (c.on ? " on" : " off"));
        // Emptied before each tap, so that entry 0 is the group's request and entry 1 the click of
        // this tap alone.
        heard.clear();
        Tap(c.path);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard[0].Kind, c.group);
        EXPECT_EQ(heard[0].On, c.on);
        EXPECT_EQ(heard.size(), c.on ? 2u : 1u) << "a click only when switched on";
        if (c.on) {
            EXPECT_EQ(heard[1].Kind, Kind::PlaySound);
        }
    }
    EXPECT_TRUE(game.Manager().GameState().MusicIsOn);
    EXPECT_TRUE(game.Manager().GameState().SoundIsOn);
    gameui::SetMenuAudioSink(nullptr);
}

TEST_F(GameScreenScenario, AWatchedAdAddsAThousandOnceAndASkippedOneNothing) {
    Start();
    Tap("Game/TimePanel/Pause");  // the budget moves only by the reward
    EXPECT_FALSE(Find("Game/Bottom/RewardedAd")->ActiveInHierarchy()) << "no offer before an ad is ready";
    adReady = true;
    // One frame lets the screen ask again whether an ad is ready and show the button.
    Frames(1);
    adWatched = false;
    Tap("Game/Bottom/RewardedAd");
    float before = Player().Budjet;
    Tap("RewardedAdWindow/Accept");
    // A skipped ad also leaves the offer standing, which is why the button can be tapped again
    // below.
    EXPECT_FLOAT_EQ(Player().Budjet, before);
    adWatched = true;
    Tap("Game/Bottom/RewardedAd");
    // Read again once the window is open, so that just the tap on Accept lies between the two
    // readings.
    before = Player().Budjet;
    Tap("RewardedAdWindow/Accept");
    EXPECT_FLOAT_EQ(Player().Budjet, before + 1000.0f);
    EXPECT_EQ(stack->FindScreen("RewardedAdWindow"), nullptr) << "the window closes";
    Frames(1);
    // The watched ad has cleared adReady, so the next frame hides the button.
    EXPECT_FALSE(Find("Game/Bottom/RewardedAd")->ActiveInHierarchy());
}

TEST_F(GameScreenScenario, TheEndOfTheGameShowsTheResultAndRestartsTheSameSetup) {
    Start();
    // Start has already run one day, so this brings the level to the end of the grace days.
    game.RunDays(core::GRACE_DAYS - 1);  // games are decided only after the grace days
    // The whole market is given to the player by hand, which wins the game without playing it out.
    Player().GlobalMarketShare = 1.0f;
    Frames(2);
    UIResultPopup* popup = dynamic_cast<UIResultPopup*>(stack->FindScreen("ResultPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Result(), core::GameResultType::Victory);
    EXPECT_EQ(TermOf("ResultPopup/Title"), "CommonUI/ResultWindow/Victory/Title");
    // The popup blocks the screen beneath; and the tabs do nothing after the end anyway.
    Node* gov = Find("Game/Bottom/GovernmentMain");
    engine::Rect r = gov->CanvasRect();
    // The button is still in place, but the hit at its middle must belong to something else.
    EXPECT_FALSE(IsInside(canvas.HitTest(glm::vec2(r.x + r.w / 2, r.y + r.h / 2) * canvas.PixelScale()), gov));
    // Calls the navigator directly, past the popup, to show that it refuses the tab by itself.
    screen->Navigator().GovernmentMainButton();
    EXPECT_EQ(screen->Navigator().Current(), GameScreenId::Main);
    auto before = game.Manager().GameState().Level;
    // Read before the restart, to compare with the new level's number of rivals.
    const size_t rivals = before->Enemies.size();
    Tap("ResultPopup/Restart");
    auto after = game.Manager().GameState().Level;
    ASSERT_NE(after, before) << "a fresh level";
    EXPECT_EQ(after->FractionId, core::FractionId::US);
    EXPECT_EQ(after->IndustryId, core::IndustryId::Cars);
    EXPECT_EQ(after->Enemies.size(), rivals);
}

}  // namespace
