#include "content/ContentRecords.h"
#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/TimeManager.h"
#include "engine/core/Paths.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiCheck.h"
#include "state/GameState.h"
#include "support/ShippedTerms.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenSession.h"
#include "ui/ScreenShapes.h"
#include "ui/news/NewsPerkIcons.h"
#include "ui/news/NewsScreens.h"
#include "ui/news/NewsText.h"
#include "ui/news/UINewsPanel.h"
#include "ui/news/UINewsScreen.h"
#include "ui/news/UINewsSlot.h"
#include "ui/perks/CameraPanAndZoom.h"
#include "ui/perks/PerkLockText.h"
#include "ui/perks/PerkSlot.h"
#include "ui/perks/PerkTreeLayout.h"
#include "ui/perks/PerksScreenBehaviour.h"
#include "ui/perks/UIPerkPopup.h"

#include <gtest/gtest.h>

using namespace engine::ui;

namespace {
// The shipped content, terms and fonts, a new game that has run its first day, and a canvas
// at the desktop shape with the two interface layers.
struct NewsPerks : ::testing::Test {
    static void SetUpTestSuite() { testing_support::LoadShippedFontsAndTerms(); }
    void SetUp() override {
        std::string why;
        session = gameui::ScreenSession::NewGame("", &why);
        ASSERT_TRUE(session) << why;
        engine::Localization::Main().SetCurrentLanguage(0);
        screens = canvas.Add<ScreenStack>("Screens");
        overlays = canvas.Add<ScreenStack>("Overlays");
        ctx = std::make_unique<gameui::ScreenContext>(session->Context(*screens, *overlays));
    }
    void TearDown() override {
        engine::TweenManager::Main().KillAll();
        engine::Localization::Main().SetCurrentLanguage(0);
    }
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds; t += dt) {
            engine::TweenManager::Main().Update(0.0f, dt);
            canvas.UpdateNodes(dt);
        }
    }
    void Pointer(engine::PointerPhase phase, glm::vec2 at, glm::vec2 start) {
        engine::PointerEvent e;
        e.phase = phase;
        e.position = at;
        e.start = start;
        e.pressed = phase != engine::PointerPhase::Up;
        canvas.HandlePointer(e);
    }
    // A finger down and up on the node, with no movement.
    void Tap(Node* n) {
        ASSERT_NE(n, nullptr);
        canvas.LayoutNow();
        glm::vec2 at = n->CanvasRect().Center() * canvas.PixelScale();
        Pointer(engine::PointerPhase::Down, at, at);
        Pointer(engine::PointerPhase::Up, at, at);
        Run(0.3f);
    }
    // A finger that goes down on the node, drags by `by` pixels and comes up there.
    void Drag(Node* n, glm::vec2 by) {
        canvas.LayoutNow();
        glm::vec2 at = n->CanvasRect().Center() * canvas.PixelScale();
        Pointer(engine::PointerPhase::Down, at, at);
        Pointer(engine::PointerPhase::DragBegin, at + by * 0.5f, at);
        Pointer(engine::PointerPhase::Drag, at + by, at);
        Pointer(engine::PointerPhase::DragEnd, at + by, at);
        Pointer(engine::PointerPhase::Up, at + by, at);
        Run(0.3f);
    }
    const core::NewsData* FirstNews(bool joke) {
        for (const auto& d : ctx->manager.News())
            if (d.NewsCategory() && (d.NewsCategory()->Category() == core::NewsCategory::Joke) == joke &&
                d.HasIndustry(ctx->level.Level().IndustryId))
                return &d;
        return nullptr;
    }
    core::NewsState Release(const core::NewsData& d, std::vector<std::string> terms = {}) {
        core::NewsState s;
        s.Id = d.Id();
        s.Date = *ctx->level.Level().CurrentDate;
        s.Terms = std::move(terms);
        ctx->level.Level().News.push_back(s);
        ctx->level.OnNewsAdded.Raise(*ctx->manager.GetNews(s.Id), ctx->level.Level().News.back());
        return s;
    }
    // Every news record of the industry saved as released, in content order.
    void SaveAllNews() {
        for (const auto& d : ctx->manager.News()) {
            if (!d.HasIndustry(ctx->level.Level().IndustryId)) continue;
            core::NewsState s;
            s.Id = d.Id();
            s.Date = *ctx->level.Level().CurrentDate;
            ctx->level.Level().News.push_back(s);
        }
    }
    std::unique_ptr<gameui::ScreenSession> session;
    Canvas canvas;
    ScreenStack* screens = nullptr;
    ScreenStack* overlays = nullptr;
    std::unique_ptr<gameui::ScreenContext> ctx;
};
}  // namespace

// The text rule: a joke is a live binding, anything else its text with the saved terms filled
// in; only categorised non-jokes open the popup.
TEST_F(NewsPerks, NewsTextRuleForJokesAndFilledItems) {
    const core::NewsData* joke = FirstNews(true);
    const core::NewsData* item = ctx->manager.GetNews(1);
    ASSERT_TRUE(joke && item);
    core::NewsState s;
    s.Id = item->Id();
    s.Terms = {"Countries/US/Title"};
    auto v = gameui::ViewNewsText(*item, s);
    EXPECT_FALSE(v.live);
    EXPECT_TRUE(v.opensPopup);
    EXPECT_EQ(v.text.rfind("United States launches", 0), 0u) << v.text;
    EXPECT_EQ(v.text.find("{0}"), std::string::npos);
    engine::Localization::Main().SetCurrentLanguage(1);
    EXPECT_EQ(gameui::ViewNewsText(*item, s).text.rfind("США", 0), 0u);
    engine::Localization::Main().SetCurrentLanguage(0);

    core::NewsState js;
    js.Id = joke->Id();
    auto jv = gameui::ViewNewsText(*joke, js);
    EXPECT_TRUE(jv.live);
    EXPECT_FALSE(jv.opensPopup);
    EXPECT_EQ(jv.term, "News/" + std::to_string(joke->Id()) + "/Description");
    Label label;
    gameui::ApplyNewsText(label, jv);
    EXPECT_EQ(label.Term(), jv.term);
    std::string english = label.Text();
    engine::Localization::Main().SetCurrentLanguage(1);
    EXPECT_NE(label.Text(), english) << "the joke follows the language";
}

// A locked perk says, a line a condition, what still keeps it closed; conditions that hold and
// prerequisites already bought say nothing.
TEST_F(NewsPerks, LockedPerksSayWhatOpensThem) {
    auto& level = ctx->level.Level();
    auto& player = *level.Player;
    const auto& content = *ctx->manager.Content();
    auto set = [&](int id, core::PerkStateType state) {
        core::PerkState* s = player.FindPerk(id);
        ASSERT_NE(s, nullptr) << id;
        s->State = state;
        s->PurchasedDate = *level.CurrentDate;
    };
    auto lines = [&](int id) { return gameui::PerkLockLines(content, level, player, *ctx->manager.GetPerk(id)); };
    using Lines = std::vector<std::string>;
    player.Unemployment = 0.4f;
    player.GlobalMarketShare = 0.005f;
    EXPECT_EQ(lines(2), Lines{"Opens after: Research Institute"});
    EXPECT_EQ(lines(104),
              Lines{"Opens after one of: Solid-State Battery Cells, Premium Autopilot, Driver Assistance Basics"});
    EXPECT_EQ(lines(54), (Lines{"Opens after: Lean Manufacturing", "Needs unemployment < 30 %"}));
    set(1, core::PerkStateType::Purchased);
    EXPECT_TRUE(lines(2).empty()) << "its one prerequisite is bought";
    set(2, core::PerkStateType::Purchased);
    set(3, core::PerkStateType::Purchased);
    EXPECT_EQ(lines(5), Lines{"Opens 2 months after University Grants is bought"});
    const auto share = lines(206);
    ASSERT_FALSE(share.empty());
    EXPECT_EQ(share.back(), "Needs a world market share > 1 %");
    engine::Localization::Main().SetCurrentLanguage(1);
    EXPECT_EQ(lines(5), Lines{"Откроется через 2 мес. после покупки: Университетские гранты"});
}

// Every category and perk the content names has a glyph of its own.
TEST_F(NewsPerks, EveryPerkAndCategoryHasAnIcon) {
    for (const auto& p : ctx->manager.Perks())
        EXPECT_TRUE(gameui::HasNewsPerkIcon(p.Icon())) << p.Id() << " " << p.Icon();
    for (const auto& n : ctx->manager.News())
        if (n.NewsCategory()) {
            EXPECT_TRUE(gameui::HasNewsPerkIcon(n.NewsCategory()->Icon())) << n.Id();
        }
    EXPECT_FALSE(gameui::HasNewsPerkIcon("perk_nowhere_e"));
}

// The ticker starts on the last saved item, runs 15 s of real time also while paused, and a new
// item restarts it with the new line.
TEST_F(NewsPerks, TickerRunsOnRealTimeAndRestartsOnANewItem) {
    SaveAllNews();
    const auto& last = ctx->level.Level().News.back();
    screens->Open<gameui::NewsBarScreen>(*ctx);
    Run(0.5f);
    auto* panel = dynamic_cast<gameui::UINewsPanel*>(canvas.FindPath("NewsBar/NewsPanel"));
    ASSERT_NE(panel, nullptr);
    auto lastView = gameui::ViewNewsText(*ctx->manager.GetNews(last.Id), last);
    EXPECT_EQ(panel->Line()->Text(), lastView.text);
    ctx->level.SetGameSpeed(core::GameSpeedState::Paused);
    Run(7.0f);
    EXPECT_NEAR(panel->Progress(), 7.5f / 15.0f, 0.05f);
    float xMid = panel->Line()->position.x;
    const core::NewsData* item = ctx->manager.GetNews(1);
    Release(*item, {"Countries/US/Title"});
    EXPECT_NEAR(panel->Progress(), 0.0f, 1e-6f);
    EXPECT_GT(panel->Line()->position.x, xMid);
    EXPECT_EQ(panel->Line()->Text().rfind("United States", 0), 0u);
    Run(16.0f);
    EXPECT_FALSE(panel->IsRunning());
    // Stopped where it ended: idle, nothing to redraw.
    canvas.ClearDirty();
    Run(0.5f);
    EXPECT_FALSE(canvas.IsDirty());
}

// The popup: only for categorised non-jokes, over the ticker, without pausing the game.
TEST_F(NewsPerks, PopupOpensForNewsButNotForJokes) {
    gameui::GameScreens().Find("news-ticker")->open(*ctx);
    Run(0.5f);
    ctx->level.SetGameSpeed(core::GameSpeedState::Played);
    Release(*FirstNews(true));
    Run(0.5f);
    EXPECT_EQ(overlays->FindScreen("NewsPopup"), nullptr);
    Release(*ctx->manager.GetNews(1), {"Countries/US/Title"});
    Run(0.5f);
    ASSERT_NE(overlays->FindScreen("NewsPopup"), nullptr);
    EXPECT_FALSE(ctx->level.IsPaused());
    auto* text = dynamic_cast<Label*>(canvas.FindPath("NewsPopup/Text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text().rfind("United States", 0), 0u);
    engine::Localization::Main().SetCurrentLanguage(1);
    EXPECT_EQ(text->Text().rfind("США", 0), 0u);
    Tap(canvas.FindPath("NewsPopup/Close"));
    EXPECT_EQ(overlays->FindScreen("NewsPopup"), nullptr);
}

// The list: a resumed game lists its first 30 items with the 30th on top; later items take the
// oldest row; a language switch rewrites the joke and keeps the filled-in terms.
TEST_F(NewsPerks, ListKeepsARingOfThirtyRowsNewestOnTop) {
    SaveAllNews();
    const auto saved = ctx->level.Level().News;
    ASSERT_GT(saved.size(), 30u);
    auto* list = dynamic_cast<gameui::UINewsScreen*>(gameui::GameScreens().Find("news-list")->open(*ctx));
    ASSERT_NE(list, nullptr);
    Run(0.5f);
    auto rows = list->Rows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.front()->NewsId(), saved[29].Id);
    EXPECT_EQ(rows.back()->NewsId(), saved[0].Id);
    gameui::UINewsSlot* oldest = rows.back();

    ctx->level.Level().News.clear();
    Release(*ctx->manager.GetNews(1), {"Countries/US/Title"});
    rows = list->Rows();
    EXPECT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.front(), oldest) << "the oldest row is the one reused";
    EXPECT_EQ(rows.front()->NewsId(), 1);
    EXPECT_EQ(rows.front()->Text()->Text().rfind("United States", 0), 0u);
    EXPECT_EQ(rows.front()->Date()->Text(), gameui::NewsDate(ctx->calendar, *ctx->level.Level().CurrentDate));

    const core::NewsData* joke = FirstNews(true);
    Release(*joke);
    gameui::UINewsSlot* jokeRow = list->Rows().front();
    std::string jokeEn = jokeRow->Text()->Text();
    engine::Localization::Main().SetCurrentLanguage(1);
    EXPECT_NE(jokeRow->Text()->Text(), jokeEn);
    EXPECT_EQ(list->Rows()[1]->Text()->Text().rfind("США", 0), 0u);
    for (auto& p : CheckCanvas(canvas)) ADD_FAILURE() << p.path << ": " << p.what;
}

TEST(PerkTrees, DamagedLayoutsAreRefusedWithTheirPlace) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{}", "expected a JSON array"},
        {"[{\"industry\":\"Nowhere\",\"category\":\"Science\"}]", "unknown industry"},
        {"[{\"industry\":\"Cars\",\"category\":\"Science\",\"canvas\":{\"width\":10}}]", "tree Cars/Science: canvas"},
        {"[{\"industry\":\"Cars\",\"category\":\"Science\",\"canvas\":{\"width\":10,\"height\":5},\"slots\":[{\"perk\":"
         "1}]}]",
         "slots"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_FALSE(gameui::ParsePerkTrees(c.text, &why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    auto ok = gameui::ParsePerkTrees(
        "[{\"industry\":\"Cars\",\"category\":\"Production\",\"canvas\":{\"width\":10,\"height\":5},"
        "\"slots\":[{\"perk\":1,\"x\":2,\"y\":3}],\"links\":[{\"from\":1,\"to\":2}]}]");
    ASSERT_TRUE(ok);
    const auto* tree = gameui::FindPerkTree(*ok, core::IndustryId::Cars, core::PerkCategory::Production);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->FindSlot(1)->y, 3.0f);
    EXPECT_EQ(tree->links.size(), 1u);
}

// Under 24 frames a second for more than 2 s in a row enters low-frame-rate mode once; a fast
// frame resets the count.
TEST(PerkTrees, LowFrameRateAfterTwoSlowSeconds) {
    gameui::LowFpsWatch w;
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(w.Frame(1.0f / 20));  // 2.0 s
    EXPECT_FALSE(w.Frame(1.0f / 30));                               // reset
    int entered = 0;
    for (int i = 0; i < 60; ++i) entered += w.Frame(1.0f / 20);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(w.LowFpsMode());
    EXPECT_FALSE(w.Frame(1.0f / 60));
    EXPECT_TRUE(w.LowFpsMode()) << "never left while the level runs";
}

// A slot follows its perk state within a frame, its icon tinting over 0.5 s, and lines appear
// to neighbours that are not blocked; a blocked slot a shown perk leads to is outlined.
TEST_F(NewsPerks, SlotsFollowThePerkStates) {
    auto* screen = dynamic_cast<gameui::PerksScreenBehaviour*>(gameui::GameScreens().Find("perks-science")->open(*ctx));
    ASSERT_NE(screen, nullptr);
    Run(0.6f);
    auto& player = *ctx->level.Level().Player;
    ASSERT_EQ(screen->Slots(true).size(), 14u);
    gameui::PerkSlot* root = screen->FindSlot(1);
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->perkLines.empty());
    gameui::PerkSlot* next = root->perkLines.front().Perk;
    for (auto& s : player.Perks) s.State = core::PerkStateType::Blocked;
    player.FindPerk(1)->State = core::PerkStateType::Accessible;
    Run(1.0f / 60);
    EXPECT_EQ(root->CurrentLook(), gameui::PerkSlot::Look::Accessible);
    EXPECT_EQ(next->CurrentLook(), gameui::PerkSlot::Look::Outline);
    player.FindPerk(next->Perk().Id())->State = core::PerkStateType::Accessible;
    Run(1.0f / 60);
    EXPECT_EQ(next->CurrentLook(), gameui::PerkSlot::Look::Accessible);
    EXPECT_TRUE(root->perkLines.front().Line->ActiveSelf());
    EXPECT_EQ(root->perkLines.front().Line->alpha, 1.0f);
    auto target = gameui::PerkSlot::IconColor(gameui::PerkSlot::Look::Accessible);
    EXPECT_NE(next->Icon()->color.r, target.r) << "still tinting";
    Run(0.55f);
    EXPECT_NEAR(next->Icon()->color.r, target.r, 1e-3f);
    player.FindPerk(1)->State = core::PerkStateType::Blocked;
    Run(1.0f / 60);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(root->perkLines.front().Line->ActiveSelf());
}

// A drag across a slot opens nothing; a tap opens the popup and pauses; an affordable perk is
// bought through the player's operations; an unaffordable one is greyed, says why, buys nothing.
TEST_F(NewsPerks, TapBuyAndRefuseOnTheTree) {
    auto* screen = dynamic_cast<gameui::PerksScreenBehaviour*>(gameui::GameScreens().Find("perks-science")->open(*ctx));
    Run(0.6f);
    auto& player = *ctx->level.Level().Player;
    player.FindPerk(1)->State = core::PerkStateType::Accessible;
    player.Budjet = player.FindPerk(1)->GetPrice(player) + 10;
    ctx->level.SetGameSpeed(core::GameSpeedState::Fast);
    ctx->level.SelectedGameSpeed = core::GameSpeedState::Fast;
    Run(1.0f / 60);
    gameui::PerkSlot* root = screen->FindSlot(1);
    Drag(root, {120, 0});
    EXPECT_EQ(screens->FindScreen("PerkPopup"), nullptr);
    Tap(root);
    ASSERT_NE(screens->FindScreen("PerkPopup"), nullptr);
    EXPECT_TRUE(ctx->level.IsPaused());
    float budget = player.Budjet;
    float price = player.FindPerk(1)->GetPrice(player);
    Tap(canvas.FindPath("PerkPopup/Buy"));
    EXPECT_EQ(player.FindPerk(1)->State, core::PerkStateType::Purchased);
    EXPECT_NEAR(player.Budjet, budget - price, 1.0f);
    Run(0.5f);
    EXPECT_EQ(screens->FindScreen("PerkPopup"), nullptr);
    EXPECT_EQ(ctx->level.CurrentGameSpeed(), core::GameSpeedState::Fast);

    // The next one costs more than the budget.
    gameui::PerkSlot* next = root->perkLines.front().Perk;
    player.FindPerk(next->Perk().Id())->State = core::PerkStateType::Accessible;
    player.Budjet = 1;
    Run(1.0f / 60);
    Tap(next);
    auto* buy = dynamic_cast<Button*>(canvas.FindPath("PerkPopup/Buy"));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->Refusal(), "CommonUI/Refusal/NotEnoughBudget");
    Tap(buy);
    EXPECT_EQ(player.FindPerk(next->Perk().Id())->State, core::PerkStateType::Accessible);
    EXPECT_EQ(player.Budjet, 1.0f);
    EXPECT_TRUE(canvas.FindPath("PerkPopup/Reason")->ActiveSelf());
    Tap(canvas.FindPath("PerkPopup/Close"));
    Run(0.5f);
    EXPECT_EQ(ctx->level.CurrentGameSpeed(), core::GameSpeedState::Fast);

    // A purchased perk's popup has no buy button.
    Tap(root);
    EXPECT_FALSE(canvas.FindPath("PerkPopup/Buy")->ActiveSelf());
}

// Each tree keeps its own view: zoom and move the science tree, look at production, come back.
TEST_F(NewsPerks, EachTreeKeepsItsCamera) {
    auto* screen = dynamic_cast<gameui::PerksScreenBehaviour*>(gameui::GameScreens().Find("perks-science")->open(*ctx));
    Run(0.6f);
    auto* cam = screen->Camera();
    cam->SetCameraParams({1500, 400}, cam->maxZoom);
    Run(0.1f);
    glm::vec2 pos = cam->CurrentPosition();
    float zoom = cam->Zoom();
    Tap(canvas.FindPath("PerkTrees/ProductionTab"));
    EXPECT_FALSE(screen->IsScience());
    EXPECT_NE(cam->Zoom(), zoom);
    Tap(canvas.FindPath("PerkTrees/ScienceTab"));
    EXPECT_NEAR(cam->Zoom(), zoom, 1e-3f);
    EXPECT_NEAR(cam->CurrentPosition().x, pos.x, 1.0f);
    EXPECT_NEAR(cam->CurrentPosition().y, pos.y, 1.0f);
    // The zoom stays in its range.
    cam->SetCameraParams(pos, 100.0f);
    EXPECT_EQ(cam->Zoom(), cam->maxZoom);
}

// A tree shown at under 24 frames a second for more than 2 s drops its backdrop for the rest of
// the level, also when the other tree is shown.
TEST_F(NewsPerks, SlowFramesDropTheTreeBackdrop) {
    auto* screen = dynamic_cast<gameui::PerksScreenBehaviour*>(gameui::GameScreens().Find("perks-science")->open(*ctx));
    ASSERT_NE(screen, nullptr);
    Run(1.0f);
    EXPECT_TRUE(screen->Backdrop()->ActiveSelf());
    EXPECT_NEAR(screen->Backdrop()->alpha, 1.0f, 1e-3f);
    Run(1.9f, 1.0f / 20);
    EXPECT_TRUE(screen->Backdrop()->ActiveSelf()) << "not yet 2 s";
    Run(0.3f, 1.0f / 20);
    EXPECT_TRUE(screen->FpsWatch().LowFpsMode());
    EXPECT_FALSE(screen->Backdrop()->ActiveSelf());
    Run(1.0f);
    Tap(canvas.FindPath("PerkTrees/ProductionTab"));
    EXPECT_FALSE(screen->Backdrop()->ActiveSelf());
}
