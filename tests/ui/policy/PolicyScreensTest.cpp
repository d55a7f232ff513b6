#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "core/PolicySliders.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/Slider.h"
#include "state/GameState.h"
#include "state/SaveDocument.h"
#include "support/ShippedTerms.h"
#include "ui/NumberCulture.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenSession.h"
#include "ui/policy/PolicyBackdrop.h"
#include "ui/policy/PolicyScreens.h"
#include "ui/policy/PolicyViews.h"
#include "ui/policy/SlowSlider.h"
#include "ui/policy/UICentralBankScreen.h"
#include "ui/policy/UIGovernmentScreen.h"
#include "ui/policy/UINationalStandardsWindow.h"

#include <gtest/gtest.h>

using namespace engine::ui;

namespace {

// A new game that has run its first day, on a phone canvas, with the stored settings in memory.
class PolicyScreens : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::LoadShippedFontsAndTerms(); }
    void SetUp() override {
        engine::SettingsStore::SetMain(engine::SettingsStore());
        engine::Localization::Main().SetCurrentLanguage(0);
        std::string why;
        session = gameui::ScreenSession::NewGame("", &why);
        ASSERT_TRUE(session) << why;
        canvas.SetScreen({2400, 1080});
        canvas.SetSafeAreaInsets({96, 0, 0, 0});
        screens = canvas.Add<ScreenStack>("Screens");
        overlays = canvas.Add<ScreenStack>("Overlays");
    }
    void TearDown() override {
        canvas.DestroyChildren();
        engine::TweenManager::Main().KillAll();
        engine::SettingsStore::SetMain(engine::SettingsStore());
    }
    gameui::ScreenContext Context() { return session->Context(*screens, *overlays); }
    core::PlayerState& Player() { return *session->Game().Level().Player; }
    void Settle(float seconds = 0.5f) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            engine::TweenManager::Main().Update(1.0f / 60.0f, 1.0f / 60.0f);
            canvas.UpdateNodes(1.0f / 60.0f);
        }
    }
    void Press(glm::vec2 at, engine::PointerPhase phase) {
        engine::PointerEvent e;
        e.phase = phase;
        e.position = e.start = at;
        canvas.HandlePointer(e);
    }
    void Tap(Node* n) {
        ASSERT_NE(n, nullptr);
        canvas.LayoutNow();
        const glm::vec2 at = n->CanvasRect().Center() * canvas.PixelScale();
        Press(at, engine::PointerPhase::Down);
        Press(at, engine::PointerPhase::Up);
        Settle(0.3f);
    }
    void Tap(const std::string& path) {
        Node* n = canvas.FindPath(path);
        ASSERT_NE(n, nullptr) << path;
        Tap(n);
    }
    // A tap on a slider's track at a fraction of its travel (the handle's radius in from each end).
    void TapSlider(const std::string& path, float t) {
        Node* n = canvas.FindPath(path);
        ASSERT_NE(n, nullptr) << path;
        canvas.LayoutNow();
        const engine::Rect r = n->CanvasRect();
        const glm::vec2 at{r.x + 20 + t * (r.w - 40), r.y + r.h * 0.5f};
        Press(at * canvas.PixelScale(), engine::PointerPhase::Down);
        Press(at * canvas.PixelScale(), engine::PointerPhase::Up);
        Settle(0.1f);
    }
    std::string Text(const std::string& path) {
        auto* l = dynamic_cast<Label*>(canvas.FindPath(path));
        return l ? l->Text() : "<no label " + path + ">";
    }
    // The game as it was last saved.
    std::shared_ptr<core::GameState> Saved() {
        const std::string text = engine::SettingsStore::Main().GetString(core::GameManager::GAME_STATE_KEY);
        return text.empty() ? nullptr : core::SaveDocument::Read(text);
    }
    gameui::UIGovernmentScreen* OpenGovernment(bool global = false) {
        auto ctx = Context();
        auto* g = gameui::OpenGovernmentScreen(
            ctx, global ? std::function<bool()>([] { return true; }) : std::function<bool()>());
        Settle();
        return g;
    }

    std::unique_ptr<gameui::ScreenSession> session;
    Canvas canvas;
    ScreenStack* screens = nullptr;
    ScreenStack* overlays = nullptr;
};

// Each slider, tapped on its track, sets its rate on the slider's steps through the player
// operation; the caption, and the saved game once the finger lifts, hold the new rate.
TEST_F(PolicyScreens, EachRateSliderSetsAndSavesItsRate) {
    OpenGovernment();
    struct Case {
        const char* path;
        float t;
        const core::SliderRange& range;
        float core::PlayerState::*field;
    };
    const Case cases[] = {
        {"Government/IndividualTax/Slider", 0.4f, core::PolicySliders::INDIVIDUAL_TAX,
         &core::PlayerState::IndividualTaxRate},
        {"Government/CorporateTax/Slider", 0.15f, core::PolicySliders::CORPORATE_TAX,
         &core::PlayerState::CorporateTaxRate},
        {"Government/KeyRate/Slider", 0.3f, core::PolicySliders::KEY_RATE, &core::PlayerState::KeyRate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const float before = Player().*c.field;
        TapSlider(c.path, c.t);
        const float now = Player().*c.field;
        EXPECT_NE(now, before);
        EXPECT_NEAR(now, c.range.Min + c.t * (c.range.Max - c.range.Min), 2 * c.range.Step);
        EXPECT_EQ(now, c.range.Snap(now)) << "on the slider's steps";
        auto saved = Saved();
        ASSERT_TRUE(saved && saved->Level && saved->Level->Player);
        EXPECT_EQ((*saved->Level->Player).*c.field, now);
        const std::string group = std::string(c.path).substr(0, std::string(c.path).rfind('/'));
        EXPECT_EQ(Text(group + "/Value"), gameui::RateCaption(now));
        EXPECT_FALSE(Text(group + "/Hint").empty());
    }
}

// A stored rate outside the slider's range is brought into it and written back as the screen
// opens; the key-rate tutorial is told of a change only while it is not completed.
TEST_F(PolicyScreens, StoredRatesAreClampedAndTheKeyRateTutorialIsTold) {
    Player().CorporateTaxRate = 0.95f;
    Player().KeyRate = -0.1f;
    gameui::KeyRateTutorialFlag flag;
    gameui::UIGovernmentScreen::Options options;
    options.keyRateTutorial = &flag;
    auto ctx = Context();
    screens->Open<gameui::GovernmentScreenWindow>(ctx.level, ctx.manager, ctx.calendar, options);
    Settle();
    EXPECT_FLOAT_EQ(Player().CorporateTaxRate, core::PolicySliders::CORPORATE_TAX.Max);
    EXPECT_FLOAT_EQ(Player().KeyRate, core::PolicySliders::KEY_RATE.Min);
    flag.KeyRateChanged = false;
    TapSlider("Government/KeyRate/Slider", 0.5f);
    EXPECT_TRUE(flag.KeyRateChanged);

    flag.KeyRateChanged = false;
    ctx.manager.GameState().CompletedTutorials.push_back(gameui::UIGovernmentScreen::FIRST_KEYRATE);
    TapSlider("Government/KeyRate/Slider", 0.2f);
    EXPECT_FALSE(flag.KeyRateChanged);
}

// The standards slider reaches to the best quality on offer and never beyond 4; opening the
// window writes the clamped standard back.
TEST_F(PolicyScreens, NationalStandardIsBoundByTheBestQualityAndFour) {
    auto* g = OpenGovernment();
    ASSERT_NE(g, nullptr);
    auto& level = session->Game().Level();
    auto setBest = [&](float qc) {
        for (auto* u : level.AllUsers()) u->QC = 1.0f;
        level.Enemies.front()->QC = qc;
    };
    struct Case {
        float best, stored, shown;
    };
    for (const Case c : {Case{2.7f, 3.5f, 2.7f}, Case{5.0f, 4.6f, 4.0f}, Case{5.0f, 3.0f, 3.0f}}) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << ", stored " << c.stored);
        setBest(c.best);
        Player().QCMin = c.stored;
        Tap("Government/NationalStandards");
        auto* window = dynamic_cast<gameui::UINationalStandardsWindow*>(screens->FindScreen("NationalStandards"));
        ASSERT_NE(window, nullptr);
        EXPECT_FLOAT_EQ(window->GetSlider()->max, std::min(c.best, 4.0f));
        EXPECT_NEAR(Player().QCMin, c.shown, 1e-6f);
        EXPECT_NEAR(window->GetSlider()->Value(), c.shown, 1e-6f);
        // A tap at the far end of the track stops at the bound.
        TapSlider("NationalStandards/Slider", 1.0f);
        EXPECT_NEAR(Player().QCMin, std::min(c.best, 4.0f), 1e-6f);
        Tap("NationalStandards/Close");
        Settle();
        ASSERT_EQ(screens->FindScreen("NationalStandards"), nullptr);
        auto saved = Saved();
        ASSERT_TRUE(saved && saved->Level);
        EXPECT_EQ(saved->Level->Player->QCMin, Player().QCMin);
    }
}

// The central bank's steps: a budget of 499 buys nothing (and the button is greyed), exactly
// 500 leaves 0; a sale of a currency never bought changes no figure; the bank pauses the game
// and gives back the chosen speed when it closes.
TEST_F(PolicyScreens, CentralBankStepsRefusalsAndTheSpeedRestored) {
    auto& level = session->Game().Controller();
    level.SelectedGameSpeed = core::GameSpeedState::Fast;
    level.SetGameSpeed(core::GameSpeedState::Fast);
    OpenGovernment();
    Tap("Government/CentralBank");
    auto* window = dynamic_cast<gameui::CentralBankScreenWindow*>(screens->FindScreen("CentralBank"));
    ASSERT_NE(window, nullptr);
    auto* bank = window->Content();
    EXPECT_EQ(level.CurrentGameSpeed(), core::GameSpeedState::Paused);
    int changes = 0, transactions = 0, stats = 0;
    bank->OnReservesChanged.Add([&] { ++changes; });
    engine::Subscription statsListener(level.OnStatsChanged, [&] { ++stats; });
    bank->OnTransactionDone.Add([&](bool, core::CurrencyType) { ++transactions; });
    const core::CurrencyType slot1 = bank->SlotCurrencies()[1];

    Player().Budjet = 499;
    level.ForceUpdateStats();
    auto* buy = dynamic_cast<Button*>(canvas.FindPath("CentralBank/Slot1/Buy"));
    ASSERT_NE(buy, nullptr);
    EXPECT_FALSE(buy->Refusal().empty()) << "greyed by the operation's own check";
    const auto reservesBefore = Player().Reserves.size();
    Tap(buy);
    EXPECT_EQ(Player().Budjet, 499);
    EXPECT_EQ(Player().Reserves.size(), reservesBefore);
    EXPECT_EQ(changes, 0);

    Player().Budjet = 500;
    level.ForceUpdateStats();
    EXPECT_TRUE(buy->Refusal().empty());
    const int statsBefore = stats;
    Tap(buy);
    EXPECT_EQ(stats, statsBefore + 1) << "the stats panels learn of the new budget at once";
    EXPECT_EQ(Player().Budjet, 0);
    EXPECT_EQ(Player().ReservesTotal(), 500);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(transactions, 1);
    EXPECT_EQ(Text("CentralBank/Slot1/Value"), "$ 500");
    EXPECT_EQ(Text("CentralBank/Total"), "$ 500");
    auto saved = Saved();
    ASSERT_TRUE(saved && saved->Level);
    EXPECT_EQ(saved->Level->Player->ReservesTotal(), 500);
    EXPECT_EQ(saved->Level->Player->Budjet, 0);
    EXPECT_FALSE(buy->Refusal().empty()) << "nothing left to buy with";

    // Slot 2's currency was never bought: the sale is refused, no figure moves.
    const core::CurrencyType slot2 = bank->SlotCurrencies()[2];
    ASSERT_NE(slot2, slot1);
    Player().Budjet = 1000;
    level.ForceUpdateStats();
    Tap("CentralBank/Slot2/Sell");
    EXPECT_EQ(Player().Budjet, 1000);
    EXPECT_EQ(Player().ReservesTotal(), 500);
    EXPECT_EQ(changes, 1);
    // The operation itself, called past the greyed button, refuses alike.
    core::PlayerOperations ops(level, session->Game().Manager());
    EXPECT_FALSE(ops.SellReserve(slot2));
    EXPECT_EQ(Player().Budjet, 1000);
    EXPECT_EQ(Player().ReservesTotal(), 500);

    Tap("CentralBank/Close");
    Settle();
    EXPECT_EQ(screens->FindScreen("CentralBank"), nullptr);
    EXPECT_EQ(level.CurrentGameSpeed(), core::GameSpeedState::Fast);
}

// The pie follows the game screen's diagram switch.
// The moving backdrop costs a paused game nothing once its intro is over: no tween is left
// running (the window draws only while one runs or the canvas changes). Its glows drift only
// while the game runs, and showing the screen again plays the intro again.
TEST_F(PolicyScreens, BackdropHoldsStillWhilePausedAfterItsIntro) {
    auto& clock = engine::Clock::Main();
    clock.SetFixedStep(1.0f / 60.0f);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            clock.Tick(1.0f / 60.0f);
            engine::TweenManager::Main().Update(clock);
            canvas.UpdateNodes(clock.UnscaledDeltaTime());
        }
    };
    auto& level = session->Game().Controller();
    level.SetGameSpeed(core::GameSpeedState::Paused);
    auto ctx = Context();
    auto* window = gameui::OpenGovernmentScreen(ctx);
    ASSERT_NE(window, nullptr);
    frames(2);
    Node* bar = canvas.FindPath("Government/Backdrop/Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->scale.y, 0.5f) << "the bars rise in as the screen opens";
    frames(static_cast<int>(gameui::PolicyBackdrop::INTRO_SECONDS * 60) + 30);
    EXPECT_FLOAT_EQ(bar->scale.y, 1.0f);
    EXPECT_EQ(engine::TweenManager::Main().ActiveCount(), 0) << "paused, nothing moves after the intro";

    level.SetGameSpeed(core::GameSpeedState::Played);
    frames(3);
    EXPECT_GT(engine::TweenManager::Main().ActiveCount(), 0) << "the glows drift while the game runs";
    level.SetGameSpeed(core::GameSpeedState::Paused);
    frames(3);
    EXPECT_EQ(engine::TweenManager::Main().ActiveCount(), 0) << "and hold where they are when it pauses";

    window->Hide();
    frames(3);
    window->Show();
    frames(2);
    EXPECT_LT(bar->scale.y, 0.5f) << "shown again, the intro plays again";
    frames(60);
    EXPECT_EQ(engine::TweenManager::Main().ActiveCount(), 0);
    clock.ClearFixedStep();
}

TEST_F(PolicyScreens, MarketPieFollowsTheDiagramSwitch) {
    OpenGovernment(true);
    auto* title = dynamic_cast<Label*>(canvas.FindPath("Government/DiagramTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), engine::Localization::Main().Translate("CommonUI/DiagramDropdown/GlobalMarketLabel"));
    canvas.DestroyChildren();
    screens = canvas.Add<ScreenStack>("Screens");
    OpenGovernment(false);
    title = dynamic_cast<Label*>(canvas.FindPath("Government/DiagramTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Text(), engine::Localization::Main().Translate("CommonUI/DiagramDropdown/YourCountryLabel"));
}

// The slow slider: a press puts the handle under the finger, a drag then moves the value by
// at most dragSpeed per move however far the finger goes.
TEST(SlowSlider, DragMovesAtMostDragSpeedPerMove) {
    gameui::SlowSlider s(0.0f, 1.0f, 0.5f);
    engine::PointerEvent e;
    e.position = {100, 0};
    s.OnPointerDown(e);
    ASSERT_TRUE(s.IsDrag());
    const float start = s.Value();
    s.OnDragBegin(e);
    e.position = {400, 0};
    s.OnDrag(e);
    EXPECT_NEAR(s.Value() - start, s.dragSpeed, 1e-6f);
    e.position = {399.5f, 0};
    s.OnDrag(e);
    EXPECT_NEAR(s.Value() - start, s.dragSpeed * 0.5f, 1e-6f);
    s.OnPointerUp(e, true);
    EXPECT_FALSE(s.IsDrag());
    s.OnDrag(e);
    EXPECT_NEAR(s.Value() - start, s.dragSpeed * 0.5f, 1e-6f);
}

}  // namespace

namespace {

// Slot currencies: the player's own first, then the competitors', then the fallback list, six
// distinct ones for a player of any country, even when every rival shares the player's currency.
TEST_F(PolicyScreens, ReserveSlotsFillSixDistinctCurrenciesInAnyLevel) {
    auto& level = session->Game().Level();
    auto& manager = session->Game().Manager();
    const auto defaults = gameui::DefaultReserveCurrencies();
    // Every rival at home in the player's country: slots 1 to 5 come from the fallback list.
    for (auto& e : level.Enemies) e->CountryId = Player().CountryId;
    auto slots = gameui::ReserveSlotCurrencies(level, manager, defaults);
    ASSERT_EQ(slots.size(), 6u);
    const core::CurrencyType own = manager.GetCountry(Player().CountryId)->Currency()->Type();
    EXPECT_EQ(slots[0], own);
    std::vector<core::CurrencyType> expected;
    for (auto d : defaults)
        if (d != own) expected.push_back(d);
    expected.resize(5);
    EXPECT_EQ(std::vector<core::CurrencyType>(slots.begin() + 1, slots.end()), expected);

    for (const auto& country : manager.Countries()) {
        if (!country.Currency()) continue;
        Player().CountryId = country.Id();
        for (auto& e : level.Enemies) e->CountryId = country.Id();
        auto s = gameui::ReserveSlotCurrencies(level, manager, defaults);
        std::sort(s.begin(), s.end());
        EXPECT_EQ(std::unique(s.begin(), s.end()), s.end()) << core::EnumName(country.Id());
    }
}

// The reserve pie takes the three largest reserves as shares of the total; a rival without a
// world market share has no inflation row.
TEST_F(PolicyScreens, CentralBankViewPieAndInflationRows) {
    auto& level = session->Game().Level();
    auto& manager = session->Game().Manager();
    using C = core::CurrencyType;
    Player().Reserves = {{C::Yens, 500}, {C::Euros, 1500}, {C::Pounds, 0}, {C::Yuans, 500}};
    ASSERT_GE(level.Enemies.size(), 2u);
    level.Enemies[0]->GlobalMarketShare = 0.0f;
    level.Enemies[1]->GlobalMarketShare = 0.1f;
    core::PlayerOperations ops(session->Game().Controller(), manager);
    auto v = gameui::ViewCentralBank(level, manager, ops, gameui::ReserveSlotCurrencies(level, manager, {}));
    ASSERT_EQ(v.Chart.size(), 3u);
    EXPECT_FLOAT_EQ(v.Chart[0].Slice.Share, 0.6f);
    EXPECT_EQ(v.Chart[0].Caption.Term, "Currencies/Euros");
    EXPECT_FLOAT_EQ(v.Chart[1].Slice.Share, 0.2f);
    EXPECT_EQ(v.Chart[1].Caption.Term, "Currencies/Yens") << "equal reserves keep their order";
    EXPECT_FLOAT_EQ(v.Chart[2].Slice.Share, 0.2f);
    EXPECT_EQ(v.Reserves, "$ " + gameui::FormatWith(2500LL, "N0", gameui::NumberCulture::Current()));
    for (const auto& row : v.Rivals)
        EXPECT_NE(row.CountryTerm, "Countries/" + core::EnumName(level.Enemies[0]->CountryId) + "/Title");
    int shown = 0;
    for (const auto& e : level.Enemies) shown += e->GlobalMarketShare > 0 ? 1 : 0;
    EXPECT_EQ(static_cast<int>(v.Rivals.size()), shown);
}

// The hint reads the forecast's own figures: the key rate speaks of inflation and, above the
// rate that costs production every week, of that; the taxes of income and their own effects.
TEST(PolicyHint, NamesWhatTheForecastSays) {
    core::PolicyForecast f;
    f.InflationTrend = 0.02f;
    f.WeeklyProductionChange = -0.015f;
    auto key = gameui::PolicyHint(f, core::PolicyRate::KeyRate);
    ASSERT_EQ(key.size(), 2u);
    EXPECT_EQ(key[0].Term, "GameScreen/Goverment/Hint/InflationUp");
    EXPECT_EQ(key[0].Args, std::vector<std::string>{"2.0 %"});
    EXPECT_EQ(key[1].Term, "GameScreen/Goverment/Hint/ProductionWeekly");
    f.InflationTrend = -0.01f;
    f.WeeklyProductionChange = 0;
    key = gameui::PolicyHint(f, core::PolicyRate::KeyRate);
    ASSERT_EQ(key.size(), 1u);
    EXPECT_EQ(key[0].Term, "GameScreen/Goverment/Hint/InflationDown");

    f = {};
    f.TaxIncome = 37;
    f.ProductionChange = -0.02f;
    f.WealthChange = 0.004f;
    f.UnemploymentChange = 0.001f;
    f.UnemploymentByRate = 0.0f;
    auto corporate = gameui::PolicyHint(f, core::PolicyRate::CorporateTax);
    ASSERT_EQ(corporate.size(), 3u);
    EXPECT_EQ(corporate[0].Term, "GameScreen/Goverment/Hint/TaxIncome");
    EXPECT_EQ(corporate[1].Term, "GameScreen/Goverment/Hint/ProductionDown");
    EXPECT_EQ(corporate[2].Term, "GameScreen/Goverment/Hint/UnemploymentUp");
    auto household = gameui::PolicyHint(f, core::PolicyRate::IndividualTax);
    ASSERT_EQ(household.size(), 2u) << "the corporate tax's unemployment is not the household tax's";
    EXPECT_EQ(household[1].Term, "GameScreen/Goverment/Hint/WealthUp");
}

}  // namespace
