// The game screen's right-hand column laid out with the real fonts and terms at every shape and
// in both languages, over a game of two months, as the shot and check tools open it.
#include "core/HeadlessGame.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenStack.h"
#include "support/ShippedTerms.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenSession.h"
#include "ui/ScreenShapes.h"
#include "ui/game/UICountryInfoPanel.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <memory>

using namespace engine::ui;
using gameui::game::RadialDiagramFill;
using gameui::game::UIRadialDiagram;

namespace {

class GameScreenLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing_support::LoadShippedFontsAndTerms();
        engine::SettingsStore::SetMain(engine::SettingsStore());
        std::string why;
        _session = gameui::ScreenSession::NewGame("", &why);
        ASSERT_TRUE(_session) << why;
        // Shares that have moved apart, so the ranking and the pies are not all alike.
        _session->Game().RunDays(60);
    }
    static void TearDownTestSuite() {
        _session.reset();
        engine::SettingsStore::SetMain(engine::SettingsStore());
        engine::Localization::Main().SetCurrentLanguage(0);
    }
    void TearDown() override {
        canvas.DestroyChildren();
        engine::TweenManager::Main().KillAll();
    }
    // Opens a registered screen on a canvas of the shape in the language.
    void Open(const char* screen, const gameui::ScreenShape& shape, const std::string& lang) {
        auto& l10n = engine::Localization::Main();
        for (size_t i = 0; i < l10n.Languages().size(); ++i)
            if (l10n.Languages()[i].Code == lang) l10n.SetCurrentLanguage(static_cast<int>(i));
        ASSERT_EQ(l10n.Languages()[l10n.CurrentLanguageIndex()].Code, lang);
        canvas.DestroyChildren();
        engine::TweenManager::Main().KillAll();
        canvas.SetScreen(shape.size);
        canvas.SetSafeAreaInsets(shape.insets);
        auto* screens = canvas.Add<ScreenStack>("Screens");
        auto* overlays = canvas.Add<ScreenStack>("Overlays");
        auto context = _session->Context(*screens, *overlays);
        const auto* entry = gameui::GameScreens().Find(screen);
        ASSERT_NE(entry, nullptr) << screen;
        ASSERT_NE(entry->open(context), nullptr) << screen;
        // The right panel's tween and the opening motion, but not the pie's 1.5 s fill.
        for (int i = 0; i < 40; ++i) {
            engine::TweenManager::Main().Update(0.0f, 1.0f / 60.0f);
            canvas.UpdateNodes(1.0f / 60.0f);
        }
        canvas.LayoutNow();
    }
    template <class T>
    T* Find(const std::string& path) {
        Node* n = canvas.FindPath(path);
        EXPECT_NE(n, nullptr) << path;
        return dynamic_cast<T*>(n);
    }

    static inline std::unique_ptr<gameui::ScreenSession> _session;
    Canvas canvas;
};

// A market with no trade puts its panel over the ranking and the diagram: at every shape the
// ranking shows all its lines whole, and the diagram is what gives way (its pie smaller, never
// under its minimum, the legend whole), all of it above the news ticker.
TEST_F(GameScreenLayout, TheRankingKeepsEveryLineAndTheDiagramGivesWay) {
    for (const char* screen : {"game", "game-country-closed"}) {
        for (const gameui::ScreenShape& shape : gameui::StandardShapes()) {
            for (const std::string lang : {"en", "ru"}) {
                SCOPED_TRACE(fmt::format("{} {} {}", screen, shape.name, lang));
                Open(screen, shape, lang);
                auto* right = Find<Node>("Game/Right");
                auto* panel = Find<Node>("Game/RightPanel");
                auto* ranking = Find<Label>("Game/RightPanel/Ranking");
                auto* diagram = Find<UIRadialDiagram>("Game/RightPanel/RadialDiagram");
                auto* ticker = Find<Node>("Game/NewsPanel");
                ASSERT_TRUE(right && panel && ranking && diagram && ticker);
                ASSERT_TRUE(panel->ActiveInHierarchy());
                if (std::string(screen) != "game") {
                    EXPECT_TRUE(Find<Node>("Game/CountryPanel/Statuses")->ActiveInHierarchy());
                }
                // Four lines: three breaks.
                EXPECT_EQ(std::count(ranking->Text().begin(), ranking->Text().end(), '<'), 3) << ranking->Text();
                EXPECT_TRUE(ranking->Fits());
                EXPECT_FALSE(ranking->Truncated()) << ranking->Text();
                EXPECT_GE(ranking->LocalRect().h + 0.5f, ranking->Measure({ranking->LocalRect().w, 0}).y);
                EXPECT_GE(diagram->PieSize(), UIRadialDiagram::MIN_PIE_SIZE);
                EXPECT_LE(diagram->PieSize(), UIRadialDiagram::PIE_SIZE);
                for (int i = 0; i < UIRadialDiagram::POSITIONS; ++i) {
                    auto* caption = Find<Label>(fmt::format("Game/RadialDiagram/Row{}/Caption", i));
                    if (caption && caption->ActiveInHierarchy()) {
                        EXPECT_TRUE(caption->Fits()) << i;
                        EXPECT_FALSE(caption->Truncated()) << i;
                    }
                }
                const engine::Rect p = panel->CanvasRect(), d = diagram->CanvasRect();
                EXPECT_LE(d.Bottom(), p.Bottom() + 0.5f);
                EXPECT_LE(p.Bottom(), right->CanvasRect().Bottom() + 0.5f);
                EXPECT_LT(p.Bottom(), ticker->CanvasRect().y);
            }
        }
    }
}

// The game fills its pie over 1.5 s of real time; a picture (the shot and check tools settle the
// canvas) shows it filled, and settling leaves the game's own animation as it was.
TEST_F(GameScreenLayout, APictureShowsThePieFilledWhileTheGameStillAnimatesIt) {
    Open("game-country-closed", gameui::StandardShapes().front(), "en");
    auto* diagram = Find<UIRadialDiagram>("Game/RightPanel/RadialDiagram");
    ASSERT_NE(diagram, nullptr);
    const RadialDiagramFill& fill = diagram->Fill();
    ASSERT_TRUE(fill.Animating());
    ASSERT_FALSE(fill.Fills().empty());
    // Two thirds of a second in: the first circle is part of the way to where it ends.
    auto* circle = Find<Image>("Game/RadialDiagram/Pie/Circle0");
    ASSERT_NE(circle, nullptr);
    std::vector<float> targets;
    {
        // Where the fill ends: let a copy of the game's fill run out.
        RadialDiagramFill copy = fill;
        while (copy.Step(1.0f / 60.0f)) {
        }
        targets = copy.Fills();
    }
    ASSERT_GT(targets[0], 0.05f);
    EXPECT_LT(circle->fillAmount, targets[0] - 0.05f);
    EXPECT_GT(circle->fillAmount, 0.0f);

    canvas.Settle(0.0f);
    EXPECT_FALSE(fill.Animating());
    for (size_t i = 0; i < targets.size() && i < UIRadialDiagram::POSITIONS; ++i) {
        auto* c = Find<Image>(fmt::format("Game/RadialDiagram/Pie/Circle{}", i));
        ASSERT_NE(c, nullptr);
        EXPECT_FLOAT_EQ(c->fillAmount, targets[i]) << i;
    }
}

// Settling finishes a fill where it ends, as running it out does, from any point of it.
TEST(RadialDiagramFill, FinishEndsWhereTheFillWouldEnd) {
    for (float after : {0.0f, 0.4f, 1.49f, 3.0f}) {
        SCOPED_TRACE(after);
        RadialDiagramFill run, finished;
        run.SetValues({0.2f, 0.5f, 0.0f, 0.3f}, true);
        run.Step(after);
        finished = run;
        while (run.Step(1.0f / 60.0f)) {
        }
        finished.Finish();
        EXPECT_FALSE(finished.Animating());
        EXPECT_FALSE(finished.Step(1.0f / 60.0f));
        ASSERT_EQ(finished.Fills().size(), run.Fills().size());
        for (size_t i = 0; i < run.Fills().size(); ++i) EXPECT_FLOAT_EQ(finished.Fills()[i], run.Fills()[i]) << i;
        EXPECT_FLOAT_EQ(finished.Fills()[1], 0.7f);
        EXPECT_FLOAT_EQ(finished.Fills()[2], 0.0f);
    }
}

}  // namespace
