#include "audio/AudioClipNames.h"
#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "state/SaveDocument.h"
#include "support/ShippedTerms.h"
#include "ui/ScreenSession.h"
#include "ui/trading/CountryWindowView.h"
#include "ui/trading/NegotiationView.h"
#include "ui/trading/SanctionsView.h"
#include "ui/trading/TradingFlow.h"
#include "ui/trading/UICountryInfoWindow.h"
#include "ui/trading/UISanctionsWindow.h"
#include "ui/trading/UITradingWindow.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace gameui;
using core::CountryId;
using core::SanctionsType;

TEST(NegotiationView, DotsIconAndClosingFollowRealTime) {
    NegotiationView trade(NegotiationView::Turn::OncePerNegotiation);
    trade.Start(3.0f);
    EXPECT_EQ(trade.TitleTerm(), "CommonUI/Trade/Processing/Title");
    EXPECT_EQ(trade.DescTerm(), "CommonUI/Trade/Processing/Desc");
    EXPECT_FALSE(trade.CanClose());
    // A dot every 0.3 s, three at most, then the plain text again: a loop of 1.2 s.
    const int dots[] = {0, 1, 2, 3, 0, 1, 2, 3};
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(trade.Dots(), dots[step]);
        trade.Advance(0.3f);
    }
    // 2.4 s of 3: four fifths of one full turn; never more than one turn.
    EXPECT_NEAR(trade.IconDegrees(), 288.0f, 0.5f);
    trade.Advance(5.0f);
    EXPECT_FLOAT_EQ(trade.IconDegrees(), 360.0f);
    trade.Finish(true);
    EXPECT_TRUE(trade.CanClose());
    EXPECT_EQ(trade.Dots(), 0);
    EXPECT_EQ(trade.TitleTerm(), "CommonUI/Trade/Success/Title");
    trade.Finish(false);
    EXPECT_EQ(trade.DescTerm(), "CommonUI/Trade/Failure/Desc");

    // Lifting restrictions turns once every two seconds for as long as it lasts.
    NegotiationView lift(NegotiationView::Turn::EveryTwoSeconds);
    lift.Start(4.0f);
    lift.Advance(2.5f);
    EXPECT_NEAR(lift.IconDegrees(), 90.0f, 0.5f);
    lift.Advance(NAN);
    EXPECT_NEAR(lift.IconDegrees(), 90.0f, 0.5f);
}

TEST(SanctionsView, MessagesTakeTheirArgumentsInTheTermsOrder) {
    struct Case {
        SanctionsType type;
        bool stillTrades;
        const char* applied;
        std::vector<std::string> appliedArgs;
        const char* answer;
        std::vector<std::string> answerArgs;
    } cases[] = {
        {SanctionsType::ImportRestrictions,
         true,
         "CommonUI/ImportRestrictions/In",
         {"Iberia"},
         "CommonUI/ImportRestrictions/Out",
         {"Iberia"}},
        {SanctionsType::ImportRestrictions,
         false,
         "CommonUI/ImportRestrictions/In",
         {"Iberia"},
         "CommonUI/ImportRestrictions/Embargo",
         {"Iberia"}},
        {SanctionsType::FreezeAssets,
         true,
         "CommonUI/Sanctions/In",
         {"Freeze", "Iberia"},
         "CommonUI/Sanctions/Out",
         {"Iberia", "Freeze"}},
        {SanctionsType::FundingBan,
         false,
         "CommonUI/Sanctions/In",
         {"Freeze", "Iberia"},
         "CommonUI/Sanctions/Out",
         {"Iberia", "Freeze"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SanctionsTypeName(c.type));
        MessageText in = SanctionsView::Applied(c.type, "Iberia", "Freeze");
        EXPECT_EQ(in.Term, c.applied);
        EXPECT_EQ(in.Args, c.appliedArgs);
        MessageText out = SanctionsView::Retaliation(c.type, c.stillTrades, "Iberia", "Freeze");
        EXPECT_EQ(out.Term, c.answer);
        EXPECT_EQ(out.Args, c.answerArgs);
    }
}

namespace {

// A running level of the game's own content (US, Electrocars, six rivals) under a phone-shaped
// canvas with the real fonts and terms, driven by taps; the game is paused, as every wait of
// these windows runs on real time.
class TradingWindows : public ::testing::Test {
public:
    static void SetUpTestSuite() { testing_support::LoadShippedFontsAndTerms(); }
    void SetUp() override {
        engine::Localization::Main().SetCurrentLanguage(0);
        engine::TweenManager::Main().KillAll();
        std::string error;
        session = ScreenSession::NewGame("", &error);
        ASSERT_TRUE(session) << error;
        canvas = std::make_unique<engine::ui::Canvas>();
        canvas->SetScreen({2400, 1080});
        canvas->SetSafeAreaInsets({96, 0, 0, 0});
        screens = canvas->Add<engine::ui::ScreenStack>("Screens");
        flow = canvas->Add<TradingFlow>(Level(), Manager(), screens);
        ops = std::make_unique<core::PlayerOperations>(Level(), Manager());
        ops->SetGameSpeed(core::GameSpeedState::Paused);
    }
    void TearDown() override {
        canvas.reset();
        engine::TweenManager::Main().KillAll();
        engine::Random::ClearGlobalSeed();
    }

    core::LevelController& Level() { return session->Game().Controller(); }
    core::GameManager& Manager() { return session->Game().Manager(); }
    core::PlayerState& Player() { return *Level().Level().Player; }
    core::CountryState& Market(CountryId id) { return *Level().Level().FindCountry(id); }
    core::CountryState& Home() { return Market(Player().CountryId); }
    float QCMin(CountryId id) { return Manager().GetCountry(id)->QCMin(); }
    bool Agreed(CountryId id) {
        auto& a = Player().TradeAgreements;
        return std::find(a.begin(), a.end(), id) != a.end();
    }
    CountryId Tradable() {
        for (auto& e : Level().Level().Enemies)
            if (ops->CanRequestTradeAgreement(e->CountryId) == core::Refusal::None) return e->CountryId;
        ADD_FAILURE() << "no rival's market offers trade";
        return CountryId::US;
    }
    CountryId Competitor() {
        for (auto& e : Level().Level().Enemies)
            if (Home().FindShare(e->CountryId)) return e->CountryId;
        ADD_FAILURE() << "no rival sells in the home market";
        return CountryId::US;
    }

    // Real seconds: the game's frame (clock, waits, level), the interface's tweens and nodes.
    void Run(float seconds) {
        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) {
            session->Game().RunFrame();
            engine::TweenManager::Main().Update(dt, dt);
            canvas->UpdateNodes(dt);
        }
    }
    engine::ui::Node* Find(const std::string& path) { return canvas->FindPath(path); }
    template <typename T>
    T* Get(const std::string& path) {
        auto* n = dynamic_cast<T*>(Find(path));
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    std::string Text(const std::string& path) {
        auto* l = Get<engine::ui::Label>(path);
        return l ? l->Text() : "";
    }
    void Tap(const std::string& path) {
        engine::ui::Node* n = Find(path);
        ASSERT_NE(n, nullptr) << path;
        canvas->LayoutNow();
        engine::Rect r = n->CanvasRect();
        glm::vec2 px = glm::vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f) * canvas->PixelScale();
        engine::PointerEvent e;
        e.phase = engine::PointerPhase::Down;
        e.position = e.start = px;
        canvas->HandlePointer(e);
        e.phase = engine::PointerPhase::Up;
        canvas->HandlePointer(e);
    }
    bool Shown(const char* name) {
        auto* s = screens->FindScreen(name);
        return s && s->IsOpen();
    }
    bool Interactable(const std::string& path) {
        auto* n = Find(path);
        return n && n->interactable && n->ActiveInHierarchy();
    }

    std::unique_ptr<ScreenSession> session;
    std::unique_ptr<engine::ui::Canvas> canvas;
    engine::ui::ScreenStack* screens = nullptr;
    TradingFlow* flow = nullptr;
    std::unique_ptr<core::PlayerOperations> ops;
};

}  // namespace

// The country window's view: no trade button at home; the trade button names the quality the
// market asks for while the player's is short of it, and turns into lifting restrictions where
// the player restricts imports; the pie's largest slices first.
TEST_F(TradingWindows, CountryViewFollowsThePlayerOperations) {
    auto home = CountryWindowView::Of(Level(), *ops, Player().CountryId);
    EXPECT_FALSE(home.ShowTrade);
    EXPECT_FALSE(home.SanctionsEnabled);

    const CountryId rival = Competitor();
    Player().QC = QCMin(rival) - 0.01f;
    auto lacking = CountryWindowView::Of(Level(), *ops, rival);
    EXPECT_EQ(lacking.TradeTerm, "CommonUI/CountryPopup/TradeButtonRequired");
    EXPECT_EQ(lacking.TradeArgs, std::vector<std::string>{fmt::format("{}", QCMin(rival))});
    Player().QC = QCMin(rival);
    auto before = CountryWindowView::Of(Level(), *ops, rival);
    EXPECT_TRUE(before.ShowTrade);
    EXPECT_FALSE(before.TradeIsLift);
    EXPECT_EQ(before.TradeTerm, "CommonUI/CountryPopup/TradeButton");
    EXPECT_TRUE(before.TradeArgs.empty());
    EXPECT_EQ(before.TradeEnabled, ops->CanRequestTradeAgreement(rival) == core::Refusal::None);
    ASSERT_FALSE(before.Slices.empty());
    EXPECT_LE(before.Slices.size(), static_cast<size_t>(CountryWindowView::MAX_NAMED + 1));
    float total = 0.0f;
    for (size_t i = 0; i < before.Slices.size(); ++i) {
        total += before.Slices[i].Rate;
        if (i > 0 && !before.Slices[i].IsOthers) {
            EXPECT_GE(before.Slices[i - 1].Rate, before.Slices[i].Rate);
        }
    }
    EXPECT_NEAR(total, 1.0f, 0.02f);

    ASSERT_TRUE(ops->ApplySanction(rival, SanctionsType::ImportRestrictions, nullptr, 1.0f));
    auto locked = CountryWindowView::Of(Level(), *ops, rival);
    EXPECT_TRUE(locked.TradeIsLift);
    EXPECT_EQ(locked.TradeTerm, "CommonUI/Sanctions/CancelImportRestrictions");
    EXPECT_TRUE(locked.TradeArgs.empty());
    EXPECT_FALSE(locked.TradeEnabled) << "not while the restriction awaits its answer";
    Run(1.1f);
    EXPECT_TRUE(CountryWindowView::Of(Level(), *ops, rival).TradeEnabled);
}

// Trading by taps: granted at the requirement, refused a hundredth under it; no closing while
// negotiating; the agreement made once; the country window's trade button greys out after.
TEST_F(TradingWindows, TradeByTaps) {
    struct Case {
        const char* what;
        float offset;
        bool granted;
    } cases[] = {{"a hundredth under QCMin", -0.01f, false}, {"right at QCMin", 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CountryId country = Tradable();
        Player().QC = QCMin(country) + c.offset;
        std::optional<bool> offered;
        flow->OnTradeWindowClosed = [&](bool o, CountryId) { offered = o; };
        flow->OpenCountry(country);
        Run(0.5f);
        ASSERT_TRUE(Interactable("CountryInfoWindow/Trade"));
        Tap("CountryInfoWindow/Trade");
        Tap("CountryInfoWindow/Trade");
        ASSERT_TRUE(Shown(UITradingWindow::NAME));
        auto* window = dynamic_cast<UITradingWindow*>(screens->FindScreen(UITradingWindow::NAME));
        EXPECT_EQ(screens->OpenCount(), 2) << "two taps open one window";
        Run(0.5f);
        EXPECT_EQ(Text("TradingWindow/Title"), "Negotiations");
        EXPECT_FALSE(Interactable("TradingWindow/Close"));
        Tap("TradingWindow/Close");
        EXPECT_TRUE(screens->Back()) << "back is taken";
        Run(3.3f);
        EXPECT_EQ(window->State(), TradingStateType::Processing);
        EXPECT_NE(Text("TradingWindow/Desc").find("Negotiations are under way"), std::string::npos);
        Run(0.4f);
        ASSERT_EQ(window->State(), c.granted ? TradingStateType::Success : TradingStateType::Failure);
        EXPECT_EQ(Text("TradingWindow/Title"), c.granted ? "Agreement signed" : "Negotiations failed");
        EXPECT_EQ(Agreed(country), c.granted);
        ASSERT_TRUE(Interactable("TradingWindow/Close"));
        Tap("TradingWindow/Close");
        Run(0.5f);
        EXPECT_FALSE(Shown(UITradingWindow::NAME));
        ASSERT_TRUE(offered.has_value());
        EXPECT_EQ(*offered, !c.granted);
        EXPECT_TRUE(Shown(UICountryInfoWindow::NAME));
        EXPECT_EQ(Interactable("CountryInfoWindow/Trade"), !c.granted);
        EXPECT_TRUE(Interactable("CountryInfoWindow/Close"));
        Tap("CountryInfoWindow/Close");
        Run(0.5f);
        EXPECT_EQ(screens->OpenCount(), 0);
    }
}

// Leaving during a negotiation: the interface goes, the game runs on, and nothing is agreed.
TEST_F(TradingWindows, ANegotiationLeftBeforeItsAnswerChangesNothing) {
    const CountryId country = Tradable();
    Player().QC = QCMin(country) + 1.0f;
    flow->OpenTrading(country);
    Run(0.2f);
    canvas.reset();
    for (int i = 0; i < 300; ++i) session->Game().RunFrame();
    EXPECT_FALSE(Agreed(country));
    EXPECT_EQ(ops->CanRequestTradeAgreement(country), core::Refusal::None);
}

// Each sanction by taps: the country window gives way to the sanctions window; a tap greys its
// button and says the sanction is in force; the answer comes 10 real seconds later, paused; the
// retaliation's message reads the Part's text; import restrictions come back after the answer;
// closing the sanctions window brings the country window back.
TEST_F(TradingWindows, SanctionsByTaps) {
    const CountryId rival = Competitor();
    const std::string name =
        engine::Localization::Main().Translate(std::string("Countries/") + core::EnumName(rival) + "/Title");
    flow->OpenCountry(rival);
    Run(0.5f);
    Tap("CountryInfoWindow/Sanctions");
    Run(0.5f);
    EXPECT_FALSE(Shown(UICountryInfoWindow::NAME));
    ASSERT_TRUE(Shown(UISanctionsWindow::NAME));
    EXPECT_EQ(Text("SanctionsWindow/Title"), name);

    struct Case {
        const char* button;
        std::string applied;
    } cases[] = {
        {"FreezeAssets", "Freeze of assets against " + name + " is in force."},
        {"FundingBan", "Funding ban against " + name + " is in force."},
        {"ImportRestrictions", "Import restrictions against " + name + " are in force."},
    };
    int retaliations = 0;
    engine::Subscription s(Level().OnSanctionAnswered, [&](CountryId, SanctionsType, bool r) { retaliations += r; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::string path = std::string("SanctionsWindow/") + c.button;
        ASSERT_TRUE(Interactable(path));
        Tap(path);
        EXPECT_FALSE(Interactable(path)) << "greyed at once";
        Run(0.5f);
        ASSERT_TRUE(Shown(UISanctionResultWindow::APPLIED));
        EXPECT_EQ(Text("SanctionApplied/Text"), c.applied);
        Tap("SanctionApplied/Accept");
        Run(0.5f);
        EXPECT_FALSE(Shown(UISanctionResultWindow::APPLIED));
    }
    EXPECT_EQ(Text("SanctionsWindow/ImportRestrictionsStatus"), "Awaiting the answer");
    EXPECT_EQ(Text("SanctionsWindow/FreezeAssetsStatus"), "Already applied to this country");
    Run(9.0f);
    EXPECT_TRUE(Level().IsPaused());
    EXPECT_TRUE(Interactable("SanctionsWindow/ImportRestrictions")) << "available again after the answer";
    EXPECT_FALSE(Interactable("SanctionsWindow/FreezeAssets"));
    // Each retaliation is shown in turn, with the text of its sanction.
    std::vector<std::string> answers;
    for (int i = 0; i < 4 && Shown(UISanctionResultWindow::ANSWER); ++i) {
        answers.push_back(Text("SanctionAnswer/Text"));
        Tap("SanctionAnswer/Accept");
        Run(0.5f);
    }
    EXPECT_EQ(static_cast<int>(answers.size()), retaliations);
    for (const std::string& a : answers) {
        const bool known = a == name + " has retaliated against your Freeze of assets. Your budget has suffered." ||
                           a == name + " has retaliated against your Funding ban. Your budget has suffered." ||
                           a == name + " has answered with import restrictions against your goods." ||
                           a == name + " has closed its market to your goods. Embargo!";
        EXPECT_TRUE(known) << a;
    }
    Tap("SanctionsWindow/Close");
    Run(0.6f);
    EXPECT_FALSE(Shown(UISanctionsWindow::NAME));
    EXPECT_TRUE(Shown(UICountryInfoWindow::NAME));
}

// Lifting restrictions by taps: the trade button turns into "Lift import restrictions"; the
// window pauses the game; granted from QCMin + 0.2 on, it removes the embargo both ways and
// makes the agreement once; the game stays paused when it closes.
TEST_F(TradingWindows, LiftRestrictionsByTaps) {
    const CountryId rival = Competitor();
    Home().AddTradeEmbargo(rival, 0.2f);
    Market(rival).AddTradeEmbargo(Player().CountryId, 0.5f);
    ops->SetGameSpeed(core::GameSpeedState::Played);
    Player().QC = QCMin(rival) + 0.2f;
    flow->OpenCountry(rival);
    Run(0.5f);
    auto* trade = Get<engine::ui::Button>("CountryInfoWindow/Trade");
    ASSERT_TRUE(trade);
    EXPECT_EQ(trade->GetLabel()->Text(), "Lift import restrictions");
    Tap("CountryInfoWindow/Trade");
    ASSERT_TRUE(Shown(UICancelRestrictionsWindow::NAME));
    EXPECT_TRUE(Level().IsPaused());
    Run(3.9f);
    EXPECT_NE(Home().FindEmbargo(rival), nullptr);
    Run(0.3f);
    EXPECT_EQ(Home().FindEmbargo(rival), nullptr);
    EXPECT_EQ(Market(rival).FindEmbargo(Player().CountryId), nullptr);
    EXPECT_EQ(std::count(Player().TradeAgreements.begin(), Player().TradeAgreements.end(), rival), 1);
    EXPECT_EQ(Text("CancelRestrictionsWindow/Title"), "Agreement signed");
    Tap("CancelRestrictionsWindow/Close");
    Run(0.5f);
    EXPECT_FALSE(Shown(UICancelRestrictionsWindow::NAME));
    EXPECT_TRUE(Level().IsPaused());
    EXPECT_EQ(trade->GetLabel()->Text(), "Trade");
    EXPECT_FALSE(Interactable("CountryInfoWindow/Trade")) << "agreed now";
}

// A market that is no competitor at home cannot get import restrictions, and the window says
// why; frozen assets and a funding ban stay available until used once.
TEST_F(TradingWindows, SanctionsViewSaysWhyASanctionIsNotOffered) {
    CountryId outsider = CountryId::US;
    for (const core::CountryState& m : Level().Level().Countries)
        if (m.CountryId != Player().CountryId && !Home().FindShare(m.CountryId)) {
            outsider = m.CountryId;
            break;
        }
    ASSERT_NE(outsider, CountryId::US);
    auto v = SanctionsView::Of(*ops, outsider);
    EXPECT_EQ(v.TitleTerm, std::string("Countries/") + core::EnumName(outsider) + "/Title");
    EXPECT_FALSE(v.Buttons[0].Enabled);
    EXPECT_EQ(v.Buttons[0].StatusTerm, "CommonUI/Sanctions/NotCompetitor");
    EXPECT_TRUE(v.Buttons[1].Enabled);
    EXPECT_TRUE(v.Buttons[2].Enabled);
    ASSERT_TRUE(ops->ApplySanction(outsider, SanctionsType::FundingBan, nullptr, 0.5f));
    v = SanctionsView::Of(*ops, outsider);
    EXPECT_FALSE(v.Buttons[2].Enabled);
    EXPECT_EQ(v.Buttons[2].StatusTerm, "CommonUI/Sanctions/Applied");
    EXPECT_TRUE(v.Buttons[1].Enabled);
}

// Saving and leaving the level while a sanction's answer is pending: the save holds the
// sanction (the player's embargo entry) with the import unlocked, and the answer never comes.
TEST_F(TradingWindows, SaveAndQuitWhileAnAnswerIsPending) {
    const CountryId rival = Competitor();
    flow->OpenSanctions(rival);
    Run(0.5f);
    Tap("SanctionsWindow/ImportRestrictions");
    Run(1.0f);
    ASSERT_TRUE(Market(rival).ImportIsLocked);
    int answers = 0;
    ASSERT_TRUE(ops->ApplySanction(
        rival, SanctionsType::FreezeAssets, [&](bool) { ++answers; }, 2.0f));
    const std::string saved = core::SaveDocument::Write(Manager().GameState());
    canvas.reset();
    ops.reset();
    session.reset();
    for (int i = 0; i < 900; ++i) {
        engine::Clock::Main().Tick(1.0f / 60.0f);
        engine::RoutineScheduler::Main().Tick();
    }
    EXPECT_EQ(answers, 0);
    auto state = core::SaveDocument::Read(saved);
    ASSERT_TRUE(state && state->Level);
    const core::CountryState* home = state->Level->FindCountry(state->Level->Player->CountryId);
    const core::CountryState* target = state->Level->FindCountry(rival);
    ASSERT_TRUE(home && target);
    ASSERT_NE(home->FindEmbargo(rival), nullptr);
    EXPECT_NEAR(home->FindEmbargo(rival)->Rate, 0.1f, 1e-4f);
    EXPECT_FALSE(target->ImportIsLocked);
}

// The pie follows the market every 2 s of real time, also while paused; cities closes the window
// and hands the globe the market (the camera turns to it, where its cities are).
TEST_F(TradingWindows, CountryWindowRefreshesItsPieAndHandsOnCities) {
    const CountryId rival = Competitor();
    core::CountryState& market = Market(rival);
    ASSERT_GE(market.MarketShare.size(), 2u);
    for (auto& s : market.MarketShare) s.Rate = 0.0f;
    market.MarketShare[0].Rate = 0.6f;
    market.MarketShare[1].Rate = 0.4f;
    flow->OpenCountry(rival);
    Run(0.5f);
    EXPECT_EQ(Text("CountryInfoWindow/Entry0/Rate"), "60.0 %");
    EXPECT_EQ(Text("CountryInfoWindow/Entry1/Rate"), "40.0 %");
    const std::string before = Text("CountryInfoWindow/Entry0/Rate");
    // The shown shares move (as they ease between day cycles): all to the first competitor.
    market.MarketShare[0].Rate = 1.0f;
    market.MarketShare[1].Rate = 0.0f;
    Run(1.0f);
    EXPECT_EQ(Text("CountryInfoWindow/Entry0/Rate"), before) << "not before two seconds";
    Run(0.6f);
    EXPECT_EQ(Text("CountryInfoWindow/Entry0/Rate"), "100.0 %");
    ASSERT_NE(Find("CountryInfoWindow/Entry1"), nullptr);
    EXPECT_FALSE(Find("CountryInfoWindow/Entry1")->ActiveSelf());

    Tap("CountryInfoWindow/Cities");
    Run(0.5f);
    EXPECT_FALSE(Shown(UICountryInfoWindow::NAME));

    // Back closes it as its close button does, and the owner hears of it.
    int closed = 0;
    CountryWindowActions actions;
    actions.onClose = [&] { ++closed; };
    screens->Open<UICountryInfoWindow>(Level(), Manager(), rival, actions);
    Run(0.5f);
    EXPECT_TRUE(screens->Back());
    Run(0.5f);
    EXPECT_FALSE(Shown(UICountryInfoWindow::NAME));
    EXPECT_EQ(closed, 1);
}

namespace {
// The same, with the game's audio manager in a loaded scene on the silent backend, holding the
// two negotiation sounds, so what the windows play can be read from its sound sources.
class TradingWindowsWithSound : public TradingWindows {
public:
    void SetUp() override {
        engine::ResetEngineForTests();
        engine::AudioSystem::Main().UseBackend(std::make_unique<engine::SilentAudioBackend>());
        engine::SceneManager::Main().Register("Launcher", [this](engine::SceneBuild& b) {
            b.Step([this](engine::Scene& scene) {
                std::vector<audio::AudioClipData> clips;
                for (const char* name :
                     {audio::AudioClipNames::SOUND_TRADING_SUCCESS, audio::AudioClipNames::SOUND_TRADING_FAILURE})
                    clips.push_back({name, engine::AudioClip::MakeSilent(name, 1.5f)});
                manager =
                    scene.CreateObject("AudioManager")
                        ->AddComponent<audio::AudioManager>(audio::AudioClipsData{}, audio::AudioClipsData(clips));
            });
        });
        engine::SceneManager::Main().LoadScene("Launcher");
        engine::RunFrame(1.0f / 60.0f);
        ASSERT_NE(manager, nullptr);
        manager->Init(0.5f);
        TradingWindows::SetUp();
    }
    void TearDown() override {
        TradingWindows::TearDown();
        engine::ResetEngineForTests();
        engine::AudioSystem::Main().Close();
    }
    // The clips the manager's sound sources are playing now.
    std::vector<std::string> Playing() const {
        std::vector<std::string> names;
        for (const auto& s : manager->SoundsSources())
            if (s.Source()->IsPlaying() && s.Source()->Clip) names.push_back(s.Source()->Clip->Name());
        return names;
    }
    audio::AudioManager* manager = nullptr;
};
}  // namespace

// Success and failure each sound once, when the answer comes, with the game paused.
TEST_F(TradingWindowsWithSound, TheAnswerSoundsOnce) {
    struct Case {
        float offset;
        const char* sound;
    } cases[] = {{0.5f, audio::AudioClipNames::SOUND_TRADING_SUCCESS},
                 {-0.5f, audio::AudioClipNames::SOUND_TRADING_FAILURE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        const CountryId country = Tradable();
        Player().QC = QCMin(country) + c.offset;
        auto* window = flow->OpenTrading(country);
        ASSERT_NE(window, nullptr);
        // The level's frames do not advance the audio clock, so earlier sounds still play: count.
        auto plays = [&] {
            auto names = Playing();
            return std::count(names.begin(), names.end(), std::string(c.sound));
        };
        Run(0.2f);
        EXPECT_EQ(plays(), 0) << "silent while negotiating";
        while (window->State() == TradingStateType::Processing) Run(0.1f);
        EXPECT_EQ(plays(), 1);
        Run(0.5f);
        EXPECT_EQ(plays(), 1) << "once";
        Tap("TradingWindow/Close");
        Run(0.5f);
    }
}
