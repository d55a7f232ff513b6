/*
 * Drives the menu screens the way a player would: a test pushes the main menu onto a screen stack,
 * taps nodes found by path, then checks labels, open windows, the game manager's state and the
 * settings file on disk. The fixture works on state shared by the whole process (asset and data
 * folders, language, tweens, main settings store, audio sink), so it is set up before each menu
 * test and put back afterwards. Time moves only when a test runs frames, and each tap runs some
 * too, which the timed checks have to count in. The rounding of country figures is also tested
 * without the fixture, on patched fixture records.
 */
#include "content/ContentLoader.h"
#include "content/ContentRecords.h"
#include "core/GameManager.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "engine/core/SettingsStore.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "services/StoreReviewService.h"
#include "state/GameState.h"
#include "state/SaveDocument.h"
#include "support/FixtureContent.h"
#include "support/TempPath.h"
#include "ui/menus/AutoScrollTitles.h"
#include "ui/menus/DisplaySettings.h"
#include "ui/menus/FractionFacts.h"
#include "ui/menus/MenuAudio.h"
#include "ui/menus/UICountryChoiseScreen.h"
#include "ui/menus/UICountryChoiseSlot.h"
#include "ui/menus/UIFractionInfoWindow.h"
#include "ui/menus/UIHowToPlayScreen.h"
#include "ui/menus/UIIndustryChoiseSlot.h"
#include "ui/menus/UIIndustryChoiseWindow.h"
#include "ui/menus/UILanguageChoise.h"
#include "ui/menus/UIMainMenuScreen.h"
#include "ui/menus/UIMainSettings.h"
#include "ui/menus/UIRatingWindow.h"
#include "ui/menus/UIStartMenuScreen.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace engine::ui;

namespace {

// The static local loads the content on the first call and hands the same object to every later
// caller. A test that needs other figures must build its own set, as the rounding test does, since
// a change here would reach the tests that follow.
std::shared_ptr<core::ContentSet> GameContent() {
    static auto content = core::ContentLoader::LoadDirectory(std::string(MG_ASSET_DIR) + "/content").Content;
    return content;
}

// Notes the scenes the game manager asks for instead of loading them.
struct RecordingLoader : core::SceneLoader {
    std::vector<std::string> loads;
    // The completion callback is dropped, so nothing that waits for a finished load runs in these
    // tests.
    void LoadSceneAsync(const std::string& name, bool, bool, engine::LoadSceneMode, std::function<void()>,
                        bool) override {
        // Names are kept in the order they were asked for, so back() is the latest request.
        loads.push_back(name);
    }
};

// The menu on a 2400x1080 phone canvas with the real content, terms and fonts; the stored
// settings in a fresh folder.
class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Paths::SetAssetDir(MG_ASSET_DIR);
        // The font library outlives a single suite, so the standard fonts are loaded only when
        // "regular" is not there yet.
        ASSERT_TRUE(engine::FontLibrary::Main().Find("regular") >= 0 ||
                    engine::FontLibrary::Main().LoadStandardFonts());
        std::string why;
        ASSERT_TRUE(engine::Localization::Main().LoadFiles(std::string(MG_ASSET_DIR) + "/l10n/terms.tsv",
                                                           std::string(MG_ASSET_DIR) + "/l10n/languages.json", &why))
            << why;
        // This first call does the actual loading, so missing content is reported here, before a
        // test hands it to the manager.
        ASSERT_TRUE(GameContent());
    }
    // The data folder and the settings store are switched to the fresh folder before the manager
    // is initialised, so whatever it reads or writes from then on stays inside this test's folder.
    void SetUp() override {
        // The running test's name is part of the folder name, which keeps the tests of this suite
        // out of each other's files.
        dir = testing_support::OwnTempPath(
            "mg-menu-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that stopped before TearDown leaves its folder behind; without this, its
        // settings.json would be taken as the stored state.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetDataDir(dir.string());
        engine::SettingsStore::SetMain(engine::SettingsStore((dir / "settings.json").string()));
        // Index 0 is English and 1 is Russian in the language list, so the English label texts
        // expected below depend on this reset.
        engine::Localization::Main().SetCurrentLanguage(0);
        core::GameManager::ResetInstance();
        gm.SetContent(GameContent());
        gm.Init(&loader);
        canvas.SetScreen({2400, 1080});
        stack = canvas.Add<ScreenStack>("Screens");
        // The tween manager is shared by the process, so tweens left by an earlier test are
        // dropped before this one starts counting time.
        engine::TweenManager::Main().KillAll();
        // The sink captures the fixture and writes into its audio list, so it must be removed
        // before the fixture is destroyed.
        gameui::SetMenuAudioSink([this](const gameui::MenuAudioRequest& r) { audio.push_back(r); });
    }
    // Undoes SetUp while the members are still alive. The screens go before the members do,
    // because their context holds a raw pointer to gm and callbacks that capture the fixture. The
    // store and data folder are replaced before the folder itself is deleted.
    void TearDown() override {
        gameui::SetMenuAudioSink(nullptr);
        canvas.DestroyChildren();
        engine::TweenManager::Main().KillAll();
        engine::Localization::Main().SetCurrentLanguage(0);
        core::GameManager::ResetInstance();
        engine::SettingsStore::SetMain(engine::SettingsStore());
        engine::Paths::SetDataDir("");
        std::filesystem::remove_all(dir);
    }

    // Builds what the menu needs from outside, wired to the fixture's members. The review service
    // is copied as a shared pointer at this moment, so a test that wants another one must assign
    // `review` before it calls OpenMenu.
    gameui::MenuContext Context(std::string device = "") {
        gameui::MenuContext c;
        c.Manager = &gm;
        c.Version = "1.2.3";
        // Ignores the requested format and gives one decimal, so 15.094 becomes "15.1" whatever
        // pattern the caller passes.
        c.FormatNumber = [](double v, const char*) { return fmt::format("{:.1f}", v); };
        c.DeviceLanguageName = [device] { return device; };
        c.ShowLeaderboard = [this] { ++leaderboards; };
        c.StoreReview = review;
        c.Save = [this] { gm.SaveData(); };
        return c;
    }
    // Pushes a new main menu and runs 0.6 s, a little longer than its half-second fade from black.
    // The stack takes ownership; the returned pointer must not be used after the canvas children
    // are destroyed.
    gameui::UIMainMenuScreen* OpenMenu(std::string device = "") {
        auto* menu = dynamic_cast<gameui::UIMainMenuScreen*>(
            stack->Push(std::make_unique<gameui::UIMainMenuScreen>(Context(std::move(device)))));
        Run(0.6f);
        return menu;
    }
    // Steps time in fixed frames: routines first, then tweens, then the nodes. The loop goes on
    // while t is below `seconds`, so the time passed can exceed the request by up to one frame.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds; t += dt) {
            engine::RunFrame(dt);  // routines: the store's answers come a frame later
            engine::TweenManager::Main().Update(dt, dt);
            canvas.UpdateNodes(dt);
        }
    }
    // A tap in the middle of the node, through the canvas like a finger.
    void Tap(Node* n) {
        // A failed assertion returns from this helper only; the calling test carries on, so later
        // failures may just be the result of a node not found here.
        ASSERT_NE(n, nullptr);
        // Layout is brought up to date first, because a node that was just shown or moved could
        // otherwise be tapped at its old place.
        canvas.LayoutNow();
        // The rectangle is in canvas units while pointer events are in pixels, hence the scale.
        glm::vec2 at = n->CanvasRect().Center() * canvas.PixelScale();
        // Down and up share one position, which is also the start, and no frame runs between them,
        // so the gesture has no movement that could pass for a drag.
        for (auto phase : {engine::PointerPhase::Down, engine::PointerPhase::Up}) {
            engine::PointerEvent e;
            e.phase = phase;
            e.position = e.start = at;
            canvas.HandlePointer(e);
        }
        // Gives transitions time to finish before the next step. These 0.3 s count towards
        // whatever timer the tap started.
        Run(0.3f);
    }
    void Tap(const char* path) {
        Node* n = canvas.FindPath(path);
        ASSERT_NE(n, nullptr) << path;
        Tap(n);
    }
    // Returns a marker with the path when the node is missing or is not a label, so the failed
    // comparison names the path instead of crashing on null.
    std::string TextAt(const char* path) {
        auto* l = dynamic_cast<Label*>(canvas.FindPath(path));
        return l ? l->Text() : "<no label " + std::string(path) + ">";
    }
    // The game state as stored in the settings file.
    std::shared_ptr<core::GameState> Stored() {
        engine::SettingsStore store((dir / "settings.json").string());
        store.Load();
        return core::SaveDocument::Read(store.GetString(core::GameManager::GAME_STATE_KEY));
    }
    // Counts the sound requests since the audio list was last cleared; music requests are left
    // out.
    int Clicks() const {
        int n = 0;
        for (auto& r : audio) n += r.Kind == gameui::MenuAudioRequest::Kind::PlaySound;
        return n;
    }

    std::filesystem::path dir;
    // Declared before gm, which is given its address in Init, so it is destroyed after the
    // manager.
    RecordingLoader loader;
    core::GameManager gm;
    Canvas canvas;
    // Owned by the canvas. Destroying the canvas children leaves this pointer dangling, so a test
    // that does so must add a new stack at once.
    ScreenStack* stack = nullptr;
    std::vector<gameui::MenuAudioRequest> audio;
    int leaderboards = 0;
    std::shared_ptr<services::DesktopStoreReviewService> review =
        std::make_shared<services::DesktopStoreReviewService>();
};

TEST_F(MenuTest, GdpIsShownInTrillionsOfDollarsFromTheContentsMillions) {
    const core::FractionData* us = GameContent()->GetFraction(core::FractionId::US);
    ASSERT_NE(us, nullptr);
    // The United States' record: GDP 15 094 000 million dollars, 313 973 000 people.
    ASSERT_FLOAT_EQ(us->GDP(*GameContent()), 15094000.0f);
    // 15 094 000 million divided by a million is 15.094 trillion, shown as "15.1". The population
    // is cut to whole millions, not rounded: 313 973 000 gives "313", not "314".
    auto facts =
        gameui::MakeFractionFacts(*us, *GameContent(), [](double v, const char*) { return fmt::format("{:.1f}", v); });
    EXPECT_EQ(facts.GdpTrillions, "15.1");
    EXPECT_EQ(facts.PopulationMillions, "313");
    EXPECT_EQ(facts.DifficultyTerm, "CommonUI/FractionInfo/Difficulty/1");

    // The same figures once more, now through the window, where they are set into the translated
    // sentences.
    OpenMenu();
    Tap("Start");
    Tap("CountryChoise/US");
    EXPECT_EQ(TextAt("FractionInfo/GDP"), "GDP: 15.1 trillion $");
    EXPECT_EQ(TextAt("FractionInfo/Population"), "Population: 313 million");
    EXPECT_EQ(TextAt("FractionInfo/Currency"), "Currency: US dollar");
    EXPECT_EQ(TextAt("FractionInfo/Difficulty/Grade"), "Easy");
}

TEST(FractionFactsTest, PopulationIsWholeMillionsAndGdpOneDecimalOfTrillions) {
    // One country's figures at the edges of their rounding.
    struct Case {
        int population;
        double gdpMillions;
        const char* millions;
        const char* trillions;
    };
    // One person short of two million still gives "1", and exactly two million gives "2". 49 999
    // million dollars is 0.049999 trillion, just under the 0.05 at which one decimal would turn to
    // "0.1".
    const Case cases[] = {
        {1999999, 1234567.0, "1", "1.2"},
        {2000000, 49999.0, "2", "0.0"},
        {313973000, 15094000.0, "313", "15.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.population);
        // Taken anew for each case, so the figures patched in one round do not carry over into the
        // next.
        auto files = testing_support::FixtureJson();
        // A reference into `files`: the two assignments below change the very records that
        // LoadJson then reads.
        auto& us = testing_support::Record(files, "countries.json", "id", "US");
        us["population"] = c.population;
        us["gdp"] = c.gdpMillions;
        auto loaded = testing_support::LoadJson(files);
        ASSERT_TRUE(loaded.Content);
        const core::FractionData* f = loaded.Content->GetFraction(core::FractionId::US);
        ASSERT_NE(f, nullptr);
        auto facts = gameui::MakeFractionFacts(*f, *loaded.Content,
                                               [](double v, const char*) { return fmt::format("{:.1f}", v); });
        EXPECT_EQ(facts.PopulationMillions, c.millions);
        EXPECT_EQ(facts.GdpTrillions, c.trillions);
    }
}

TEST_F(MenuTest, GridListsPlayableFactionsFirstAndAComingSoonFactionCannotStart) {
    OpenMenu();
    Tap("Start");
    auto* grid = dynamic_cast<gameui::UICountryChoiseScreen*>(canvas.FindPath("CountryChoise"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->ActiveSelf());
    const auto& slots = grid->Slots();
    ASSERT_EQ(slots.size(), gm.GameState().Fractions.size());
    // Stays true once a coming-soon slot has passed, so any playable slot after it fails. This
    // checks the order without naming the factions.
    bool seenUnavailable = false;
    int unavailable = 0;
    for (auto* slot : slots) {
        SCOPED_TRACE(slot->name);
        const bool available = slot->Fraction()->Available();
        if (!available) seenUnavailable = true, ++unavailable;
        EXPECT_FALSE(available && seenUnavailable) << "a playable faction after one coming soon";
        EXPECT_EQ(slot->Badge()->ActiveSelf(), !available);
    }
    // Depends on the shipped content: making one of these factions playable changes this number.
    EXPECT_EQ(unavailable, 3);

    // Kazakhstan is not playable yet: its facts show, its button says so and does nothing.
    Tap("CountryChoise/KZ");
    auto* info = dynamic_cast<gameui::UIFractionInfoWindow*>(stack->FindScreen("FractionInfo"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->AcceptButton()->GetLabel()->Text(), "Coming soon");
    EXPECT_FALSE(info->AcceptButton()->interactable);
    EXPECT_NE(TextAt("FractionInfo/Population").find("Population: "), std::string::npos);
    // The tap goes through the canvas although the button is disabled; the next two checks show
    // that it opened no window and started no game.
    Tap("FractionInfo/Accept");
    EXPECT_EQ(stack->FindScreen("IndustryChoise"), nullptr);
    EXPECT_FALSE(gm.GameState().Level);
}

TEST_F(MenuTest, RivalCounterStaysWithinFourToEightAndStartsTheGameWithItsCount) {
    OpenMenu();
    Tap("Start");
    Tap("CountryChoise/US");
    Tap("FractionInfo/Accept");
    auto* window = dynamic_cast<gameui::UIIndustryChoiseWindow*>(stack->FindScreen("IndustryChoise"));
    ASSERT_NE(window, nullptr);
    // A window that has left the stack and one that is still there but closed both count as gone.
    EXPECT_EQ(stack->FindScreen("FractionInfo") ? stack->FindScreen("FractionInfo")->IsOpen() : false, false);
    EXPECT_EQ(window->EnemiesAmount(), 4);
    EXPECT_FALSE(window->DecreaseButton()->interactable);
    Tap("IndustryChoise/Decrease");
    EXPECT_EQ(window->EnemiesAmount(), 4);
    // Four taps lead from 4 to 8; the last two land on the button that is disabled at the limit
    // and must change nothing.
    for (int i = 0; i < 6; ++i) Tap("IndustryChoise/Increase");
    EXPECT_EQ(window->EnemiesAmount(), 8);
    EXPECT_EQ(TextAt("IndustryChoise/Count"), "8");
    EXPECT_FALSE(window->IncreaseButton()->interactable);
    EXPECT_TRUE(window->DecreaseButton()->interactable);
    // Two steps down, from 8 to 6, leave a count that is neither limit, so the check after
    // reopening cannot pass by a reset to the start value.
    Tap("IndustryChoise/Decrease");
    Tap("IndustryChoise/Decrease");

    // Closing goes back to the information window; the count stays while the menu lives.
    Tap("IndustryChoise/Close");
    ASSERT_NE(stack->FindScreen("FractionInfo"), nullptr);
    Tap("FractionInfo/Accept");
    // Looked up again, since the earlier pointer belongs to the window that was closed.
    window = dynamic_cast<gameui::UIIndustryChoiseWindow*>(stack->FindScreen("IndustryChoise"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->EnemiesAmount(), 6);

    Tap("IndustryChoise/Smartphones");
    ASSERT_TRUE(gm.GameState().Level);
    EXPECT_EQ(gm.GameState().Level->FractionId, core::FractionId::US);
    EXPECT_EQ(gm.GameState().Level->IndustryId, core::IndustryId::Smartphones);
    EXPECT_EQ(gm.GameState().Level->Enemies.size(), 6u);
    ASSERT_FALSE(loader.loads.empty());
    EXPECT_EQ(loader.loads.back(), "Level");
    ASSERT_FALSE(audio.empty());
    // The music request is the last but one: one more audio request follows it when the game
    // starts.
    EXPECT_EQ(audio[audio.size() - 2].Clip, gameui::MUSIC_BEGINNING);
}

TEST_F(MenuTest, IndustryWindowShowsOnlyTheFactionsIndustries) {
    int count = 4;
    // The window is pushed on its own, without the main menu, so that Show can be called directly
    // with different factions.
    auto* window = dynamic_cast<gameui::UIIndustryChoiseWindow*>(
        stack->Push(std::make_unique<gameui::UIIndustryChoiseWindow>(count, nullptr)));
    auto stateOf = [this](core::FractionId id) {
        for (auto& f : gm.GameState().Fractions)
            if (f.FractionId == id) return &f;
        // The cast is needed because both returns of the lambda must have the same type, and a
        // bare nullptr would not match the pointer above.
        return static_cast<core::FractionState*>(nullptr);
    };
    window->Show(*stateOf(core::FractionId::US), *GameContent(), nullptr);
    // Slots that are not needed stay in the list but are inactive, so the active ones are counted
    // and not the size of the list.
    auto shown = [&] {
        int n = 0;
        for (auto* s : window->Slots()) n += s->ActiveSelf();
        return n;
    };
    EXPECT_EQ(shown(), 6);
    // The same window is filled a second time: three of the six slots shown for the first faction
    // must disappear, and slot 0 must take the new faction's first industry.
    window->Show(*stateOf(core::FractionId::BR), *GameContent(), nullptr);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(window->Slots()[0]->Industry()->Id(), core::IndustryId::Restauration);
}

TEST_F(MenuTest, FirstLaunchTakesTheDeviceLanguageAndStoresTheFlags) {
    OpenMenu("Russian");
    EXPECT_EQ(engine::Localization::Main().CurrentLanguageCode(), "ru");
    EXPECT_EQ(TextAt("StartMenu/Start/Text"), "Начать игру");
    auto stored = Stored();
    ASSERT_TRUE(stored);
    // The flag is already cleared on disk once the menu is open, so a later launch keeps the
    // stored language, as the next test checks.
    EXPECT_FALSE(stored->IsFirstLaunch);
    EXPECT_EQ(stored->CurrentLanguageIndex, 1);
    // The menu fades in from black in half a second.
    auto* menu = dynamic_cast<gameui::UIMainMenuScreen*>(stack->FindScreen("MainMenu"));
    // OpenMenu has run 0.6 s, which is past the end of the fade.
    EXPECT_NEAR(menu->FrontFader()->alpha, 0.0f, 1e-3f);
}

TEST_F(MenuTest, LanguagePreviewRevertsOnCloseAndAcceptStores) {
    gm.GameState().IsFirstLaunch = false;
    OpenMenu("Russian");  // not a first launch: the stored English stays
    EXPECT_EQ(engine::Localization::Main().CurrentLanguageCode(), "en");
    Tap("Settings");
    Tap("Settings/Language");
    auto* page = dynamic_cast<gameui::UILanguageChoise*>(canvas.FindPath("Settings/LanguageChoise"));
    ASSERT_NE(page, nullptr);
    Tap("LanguageChoise/Prev");  // at the first language it stays there
    EXPECT_EQ(page->SelectedIndex(), 0);
    Tap("LanguageChoise/Next");
    EXPECT_EQ(engine::Localization::Main().CurrentLanguageCode(), "ru");  // at once
    EXPECT_EQ(TextAt("LanguageChoise/Current"), "Русский");
    Tap("LanguageChoise/Next");  // the last language: nothing changes
    EXPECT_EQ(page->SelectedIndex(), 1);
    // Closing undoes the preview: the language goes back from Russian to English, and the index in
    // the game state still has its old value.
    Tap("LanguageChoise/Close");
    EXPECT_EQ(engine::Localization::Main().CurrentLanguageCode(), "en");
    EXPECT_EQ(gm.GameState().CurrentLanguageIndex, 0);
    EXPECT_TRUE(canvas.FindPath("Settings/Window")->ActiveSelf());

    Tap("Settings/Language");
    // The reopened page starts from English again, so a single step reaches Russian.
    Tap("LanguageChoise/Next");
    Tap("LanguageChoise/Accept");
    EXPECT_EQ(engine::Localization::Main().CurrentLanguageCode(), "ru");
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->CurrentLanguageIndex, 1);
}

TEST_F(MenuTest, SwitchesAreStoredAndOnlySwitchingOnClicks) {
    OpenMenu();
    Tap("Settings");
    auto* music = dynamic_cast<Toggle*>(canvas.FindPath("Settings/Music"));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsOn());
    // Drops the requests made while the menu and settings opened, so the click counts below start
    // from zero.
    audio.clear();
    Tap(music);
    EXPECT_FALSE(music->IsOn());
    // Switching off is silent. Switching on again adds the one click, and turning the sound off
    // further down leaves the count at 1.
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(Stored()->MusicIsOn);
    Tap(music);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(Stored()->MusicIsOn);
    Tap("Settings/Sound");
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(Stored()->SoundIsOn);
    // The two switches are stored separately: turning the sound off leaves the music setting as it
    // was.
    EXPECT_TRUE(Stored()->MusicIsOn);
}

TEST_F(MenuTest, DisplayChoicesAreStoredAndAppliedAtOnce) {
    std::vector<gameui::DisplaySettings> applied;
    // The applier is shared by the process and captures a local list by reference, so it is taken
    // out again below, before that list goes out of scope.
    gameui::DisplaySettings::SetApplier([&](const gameui::DisplaySettings& d) { applied.push_back(d); });
    OpenMenu();
    Tap("Settings");
    Tap("Settings/UiScale/115");
    Tap("Settings/FrameRate/30");
    // One call for each of the two choices, so opening the menu and the settings page applied
    // nothing in between.
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_FLOAT_EQ(applied.back().UiScale(), 1.15f);
    EXPECT_EQ(applied.back().FrameRateCap, 30);
    auto* large = dynamic_cast<Toggle*>(canvas.FindPath("Settings/UiScale/115"));
    auto* normal = dynamic_cast<Toggle*>(canvas.FindPath("Settings/UiScale/100"));
    // The scale choices exclude each other: picking 115 switches 100 off.
    EXPECT_TRUE(large->IsOn());
    EXPECT_FALSE(normal->IsOn());
    gameui::DisplaySettings::SetApplier(nullptr);

    // A separate store read from the file shows that the choices were saved, not only applied.
    engine::SettingsStore store((dir / "settings.json").string());
    store.Load();
    auto stored = gameui::DisplaySettings::Load(store);
    EXPECT_EQ(stored.UiScalePercent, 115);
    EXPECT_EQ(stored.FrameRateCap, 30);
    // A value the settings do not offer (an edited file) falls back to the standard one.
    store.SetInt(gameui::DisplaySettings::FRAME_CAP_KEY, 144);
    store.SetInt(gameui::DisplaySettings::UI_SCALE_KEY, 400);
    EXPECT_EQ(gameui::DisplaySettings::Load(store).FrameRateCap, 60);
    EXPECT_EQ(gameui::DisplaySettings::Load(store).UiScalePercent, 100);
}

TEST_F(MenuTest, RatingIsAskedOnceAfterAFirstFinishedGame) {
    OpenMenu();
    Run(1.0f);
    EXPECT_EQ(stack->FindScreen("Rating"), nullptr) << "no rating before a first finished game";
    // Removes the old stack together with its screens, as if the menu scene had been left; the
    // manager and its state stay.
    canvas.DestroyChildren();
    stack = canvas.Add<ScreenStack>("Screens");

    gm.GameState().FirstGameCompleted = true;
    OpenMenu();
    Run(0.2f);
    auto* rating = dynamic_cast<gameui::UIRatingWindow*>(stack->FindScreen("Rating"));
    ASSERT_NE(rating, nullptr);
    // The path counts stars from 1 and Star() from 0, so "Star3" and Star(2) are the same star.
    Tap("Rating/Star3");
    EXPECT_EQ(rating->Lit(), 3);
    EXPECT_FALSE(rating->Star(2)->interactable);
    // The tap has already run 0.3 s, so this reaches about 1.3 s, still short of 1.5. The next 0.5
    // s brings it to about 1.8 s, and the window has closed.
    Run(1.0f);
    EXPECT_TRUE(rating->IsOpen()) << "it waits 1.5 s";
    Run(0.5f);
    EXPECT_EQ(stack->FindScreen("Rating"), nullptr);
    EXPECT_EQ(stack->FindScreen("Review"), nullptr) << "three stars ask for no review";
    EXPECT_TRUE(Stored()->RatedTheGame);
}

TEST_F(MenuTest, FiveStarsOpenTheReviewWhichStaysOpenWhenTheStoreFails) {
    gm.GameState().FirstGameCompleted = true;
    // Assigned before OpenMenu, because the menu's context copies the pointer. With these options
    // the request is made but the launch fails.
    review = std::make_shared<services::DesktopStoreReviewService>(
        services::DesktopStoreReviewService::Options{true, false});
    auto* menu = OpenMenu();
    auto* rating = menu->OpenRating();
    ASSERT_NE(rating, nullptr);
    Tap("Rating/Star5");
    // With the 0.3 s of the tap this makes about 1.9 s, past the 1.5 s for which the rating window
    // waits.
    Run(1.6f);
    ASSERT_NE(stack->FindScreen("Review"), nullptr);
    Tap("Review/Accept");
    EXPECT_EQ(review->Requests(), 1);
    // Launches counts attempts, so a failed one is included.
    EXPECT_EQ(review->Launches(), 1);
    ASSERT_NE(stack->FindScreen("Review"), nullptr) << "a failed launch leaves the window";
    Tap("Review/Close");
    EXPECT_EQ(stack->FindScreen("Review"), nullptr);
    EXPECT_TRUE(Stored()->RatedTheGame);
}

TEST_F(MenuTest, AReviewTheStoreShowsClosesTheWindowForGood) {
    auto* menu = OpenMenu();
    // Opened directly, so the review window is tested without a rating before it.
    ASSERT_NE(menu->OpenReview(), nullptr);
    Run(0.3f);
    Tap("Review/Accept");
    // The store answers through routines, which advance only with frames, so the window needs time
    // to receive the result and close.
    Run(0.3f);
    EXPECT_EQ(review->Launches(), 1);
    EXPECT_EQ(stack->FindScreen("Review"), nullptr);
    EXPECT_TRUE(Stored()->RatedTheGame);
}

TEST_F(MenuTest, StartResumesASavedGameAndARestartOpensTheGridAtOnce) {
    gm.NewGame(core::FractionId::JP, core::IndustryId::Cars, 5);
    gm.GameState().ResumeGame = true;
    // Clears requests made so far, so that the single entry expected below can only come from the
    // tap on Start.
    loader.loads.clear();
    OpenMenu();
    EXPECT_EQ(TextAt("StartMenu/Start/Text"), "Continue");
    Tap("Start");
    ASSERT_EQ(loader.loads.size(), 1u);
    EXPECT_EQ(loader.loads[0], "Level");
    EXPECT_FALSE(canvas.FindPath("CountryChoise")->ActiveSelf());
    // The five rivals from NewGame are still there, so the saved game was continued and not
    // replaced by a new one.
    EXPECT_EQ(gm.GameState().Level->Enemies.size(), 5u);

    canvas.DestroyChildren();
    stack = canvas.Add<ScreenStack>("Screens");
    gm.GameState().ResumeGame = false;
    gm.GameState().RestartGame = true;
    OpenMenu();
    EXPECT_TRUE(canvas.FindPath("CountryChoise")->ActiveSelf());
    // The restart request is used up and saved as false; left set, it would open the grid again at
    // the next launch.
    EXPECT_FALSE(Stored()->RestartGame);
    // Back leaves the grid for the start menu.
    EXPECT_TRUE(stack->Back());
    Run(0.3f);
    EXPECT_TRUE(canvas.FindPath("StartMenu/Menu")->ActiveSelf());
}

TEST_F(MenuTest, HowToPlayTabsAndTheCreditsRoll) {
    OpenMenu();
    // The button lies under "Menu/HowToPlay", while the page it opens is "StartMenu/HowToPlay".
    Tap("Menu/HowToPlay");
    auto* how = dynamic_cast<gameui::UIHowToPlayScreen*>(canvas.FindPath("StartMenu/HowToPlay"));
    ASSERT_NE(how, nullptr);
    ASSERT_TRUE(how->ActiveSelf());
    EXPECT_TRUE(how->CreditsButton()->ActiveSelf());
    Tap("HowToPlay/Markets");
    EXPECT_EQ(how->Selected(), 1u);
    EXPECT_EQ(how->Description()->Term(), "CommonUI/HowToPlay/Markets/Desc");
    EXPECT_FALSE(how->CreditsButton()->ActiveSelf()) << "credits only on the first tab";
    EXPECT_FALSE(how->Rules()[0].Button->IsOn());
    // Goes back to the first tab, the only one with the credits button.
    Tap("HowToPlay/Goal");

    Tap("HowToPlay/CreditsButton");
    auto* credits = how->Credits();
    ASSERT_TRUE(credits->IsScrolling());
    Run(5.0f);
    // t is the share of a 20 s roll that has passed: 0.3 s from the tap plus 5 s gives 0.015 +
    // 0.25 = 0.265. The tolerance of 0.02 allows for 0.4 s of frame rounding.
    EXPECT_NEAR(gameui::AutoScrollTitles::t, 0.3f / 20.0f + 0.25f, 0.02f);
    Tap(credits);  // a touch closes it at once
    EXPECT_FALSE(credits->ActiveSelf());
    EXPECT_EQ(gameui::AutoScrollTitles::t, 0.0f);

    Tap("HowToPlay/CreditsButton");
    // The tap's 0.3 s and these 20.5 s go beyond the 20 s of a full roll.
    Run(20.5f);
    EXPECT_FALSE(credits->ActiveSelf()) << "a full roll closes itself";
    Tap("HowToPlay/Back");
    EXPECT_TRUE(canvas.FindPath("StartMenu/Menu")->ActiveSelf());
}

// The tutorials come back only when the player says so: cancel, back or a tap beside the
// question change nothing; accepting forgets the finished ones in the stored progress at once.
TEST_F(MenuTest, ReplayingTheTutorialsAsksFirstAndForgetsTheFinishedOnes) {
    const std::vector<int> finished{0, 3, 6};
    gm.GameState().CompletedTutorials = finished;
    // Written to disk before the menu opens, so the later comparison with the file shows that
    // cancelling left the stored list alone.
    gm.SaveData();
    OpenMenu();
    Tap("Menu/HowToPlay");
    auto* how = dynamic_cast<gameui::UIHowToPlayScreen*>(canvas.FindPath("StartMenu/HowToPlay"));
    ASSERT_NE(how, nullptr);
    ASSERT_TRUE(how->ReplayTutorialsButton()->IsEnabled());
    // A missing window and a closed one both mean that nothing is being asked.
    auto asking = [this] {
        auto* s = stack->FindScreen("ReplayTutorials");
        return s && s->IsOpen();
    };
    Tap("HowToPlay/ReplayTutorials");
    ASSERT_TRUE(asking());
    Tap("ReplayTutorials/Close");
    EXPECT_FALSE(asking());
    Tap("HowToPlay/ReplayTutorials");
    ASSERT_TRUE(asking());
    EXPECT_TRUE(stack->Back());
    Run(0.3f);
    EXPECT_FALSE(asking());
    EXPECT_EQ(gm.GameState().CompletedTutorials, finished);
    EXPECT_EQ(Stored()->CompletedTutorials, finished);

    Tap("HowToPlay/ReplayTutorials");
    ASSERT_TRUE(asking());
    Tap("ReplayTutorials/Accept");
    EXPECT_FALSE(asking());
    EXPECT_TRUE(gm.GameState().CompletedTutorials.empty());
    EXPECT_TRUE(Stored()->CompletedTutorials.empty());
    // Nothing is left to forget: the button rests and asks nothing.
    EXPECT_FALSE(how->ReplayTutorialsButton()->IsEnabled());
    Tap("HowToPlay/ReplayTutorials");
    EXPECT_FALSE(asking());
    EXPECT_TRUE(how->ActiveSelf());
}

TEST_F(MenuTest, LeaderboardGoesToThePlayServices) {
    OpenMenu();
    Tap("Leaderboard");
    // The menu only calls the callback from its context, here a counter, so exactly one call is
    // expected for one tap.
    EXPECT_EQ(leaderboards, 1);
    EXPECT_EQ(TextAt("StartMenu/Version"), "Version 1.2.3");
}

}  // namespace
