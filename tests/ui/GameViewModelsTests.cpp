// The game screen's view models, on a small hand-built level: what each panel shows for a state.
#include "engine/core/Log.h"
#include "engine/core/NumberCulture.h"
#include "support/LevelFixture.h"
#include "ui/Figures.h"
#include "ui/game/CountryDiagramView.h"
#include "ui/game/CountryInfoPanelView.h"
#include "ui/game/GameScreenView.h"
#include "ui/game/ResultPopupView.h"
#include "ui/game/StatsPanelView.h"
#include "ui/game/StatsPopupView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace gameui::game;
using testing_support::LevelFixture;

namespace {

// Collects warnings so a test can see what was logged, and how often.
class LogWatch {
public:
    // Resets the once-only log state first, so a message that an earlier test already logged can
    // appear and be counted again here.
    LogWatch() {
        engine::Log::ResetOnce();
        // The listener captures this, so the watch has to stay where it was built until the
        // destructor puts the previous listener back.
        _previous = engine::Log::SetListener([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) Lines.push_back(line);
        });
        engine::Log::SetQuiet(true);
    }
    ~LogWatch() {
        engine::Log::SetListener(_previous);
        // Quiet goes back to off whatever it was before the watch, while the listener returns to
        // the saved one.
        engine::Log::SetQuiet(false);
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one. An empty text
    // matches every collected line.
    int Count(const std::string& part) const {
        int n = 0;
        for (auto& l : Lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> Lines;

private:
    engine::Log::Listener _previous;
};

// Tests run on a level whose competitors are RU, KZ, FR and then US, the player. The number
// culture is process-wide and some tests switch it, so the constructor puts it back to EnUS;
// googletest builds a new fixture object for each test, which is why those tests need no cleanup
// of their own.
class ViewModels : public LevelFixture {
public:
    ViewModels() { engine::NumberCulture::SetCurrent(engine::NumberCulture::EnUS()); }
    // Index 0 is RU, 1 KZ, 2 FR and 3 the player, and the index is not checked against the list.
    core::UserState& User(size_t i) { return *level.AllUsers()[i]; }
    core::CountryState& Country(core::CountryId id) { return *level.FindCountry(id); }
    // Overwrites only the shares named in the list; the others keep their rates. Each named
    // competitor must already have a share in that country, since the result of FindShare is
    // dereferenced unchecked.
    void SetShares(core::CountryId country, std::vector<std::pair<core::CountryId, float>> rates) {
        for (auto& [id, rate] : rates) Country(country).FindShare(id)->Rate = rate;
    }
};

TEST_F(ViewModels, StatsPanelColoursEachFigureByItsMove) {
    player->Budjet = 3190;
    player->Unemployment = 0.07f;
    player->InflationCalculated = 0.04f;
    player->GlobalMarketShare = 0.125f;
    // The earlier figures start as a copy of today's, so a figure left alone below, such as the
    // budget, compares equal, and only the three changed ones can move.
    StatsFigures prev = StatsFigures::Of(*player);
    prev.Unemployment = 0.05f;  // unemployment rose: bad
    prev.Inflation = 0.06f;     // inflation fell: good
    prev.GlobalMarket = 0.2f;   // world share fell: bad
    StatsPanelView v = MakeStatsPanelView(level, prev);
    EXPECT_EQ(v.Budget.Text, "3,190");
    EXPECT_EQ(v.Budget.Move, FigureMove::Stable) << "an unchanged budget is stable";
    EXPECT_EQ(v.Unemployment.Text, "7.0 %");
    EXPECT_EQ(v.Unemployment.Move, FigureMove::Bad);
    EXPECT_EQ(v.Inflation.Move, FigureMove::Good);
    EXPECT_EQ(v.GlobalMarket.Text, "12.5 %");
    EXPECT_EQ(v.GlobalMarket.Move, FigureMove::Bad);
    EXPECT_EQ(v.FactionTerm, "Fractions/US/Title");
    EXPECT_EQ(v.IndustryTerm, "Industries/Cars/Title");
    // The first refresh compares with zeros: every positive figure is a rise.
    EXPECT_EQ(MakeStatsPanelView(level, StatsFigures{}).Budget.Move, FigureMove::Good);
}

TEST_F(ViewModels, BadFiguresShowReadableAndLogOnce) {
    // Must come before the first view is built: it clears the once-only state and starts
    // collecting, so the counts below cover all three passes.
    LogWatch log;
    player->Budjet = 3.0e30f;
    player->InflationCalculated = std::numeric_limits<float>::quiet_NaN();
    player->Unemployment = std::numeric_limits<float>::infinity();
    // Three passes over the same bad values, as a panel refreshed repeatedly would make. The texts
    // must hold on each pass, while a warning repeated per refresh would raise the counts below to
    // 3.
    for (int i = 0; i < 3; ++i) {
        StatsPanelView v = MakeStatsPanelView(level, StatsFigures{});
        EXPECT_EQ(v.Budget.Text, "999,999,999,999");
        EXPECT_EQ(v.Inflation.Text, gameui::Figures::NOT_A_NUMBER);
        EXPECT_EQ(v.Unemployment.Text, "9,999.0 %");
        // NaN is neither greater nor less than the earlier zero, so it counts as no move instead
        // of a rise or a fall.
        EXPECT_EQ(v.Inflation.Move, FigureMove::Stable);
    }
    EXPECT_EQ(log.Count("player budget"), 1);
    EXPECT_EQ(log.Count("player inflation"), 1);
    EXPECT_EQ(log.Count("player unemployment"), 1);
}

TEST_F(ViewModels, RivalWithNoColourGetsAPaletteColourAndOneLogLine) {
    LogWatch log;
    // Alpha 0 is what marks the colour as missing; the rival at index 0 gets an opaque colour of
    // its own for contrast.
    Enemy(1).CountryColor = core::ColorData{0, 0, 0, 0};
    Enemy(0).CountryColor = core::ColorData{0.2f, 0.4f, 0.6f, 1};
    // Shares run 0.1, 0.2, 0.3, 0.4 by index. KZ at 0.2 is then third largest and keeps a named
    // slice, so its missing colour has to be replaced.
    for (size_t i = 0; i < 4; ++i) User(i).GlobalMarketShare = 0.1f * (i + 1);
    for (int i = 0; i < 2; ++i) {
        auto slices = GlobalMarketDiagram(level, {0.5f, 0.5f, 0.5f, 1});
        ASSERT_EQ(slices.size(), 4u);
        for (auto& s : slices) EXPECT_GE(s.Color.A, 0.99f) << s.TitleTerm;
    }
    // With no colour of its own the rival takes the palette entry for the index passed in. Red
    // 0x56 is 86, and 86 / 255 is about 0.337. The rival at index 0 has a colour, so its blue
    // comes back as exactly 0.6.
    core::ColorData c = CompetitorColor(Enemy(1), 1);
    EXPECT_NEAR(c.R, 0x56 / 255.0f, 1e-4);
    EXPECT_EQ(CompetitorColor(Enemy(0), 0).B, 0.6f);
    // Two diagrams and one direct call have asked for this colour by now, yet one line is logged.
    EXPECT_EQ(log.Count("KZ has no colour"), 1);
}

// The expected order is US 0.5, KZ 0.3, then RU and FR, both at 0.1. An unstable sort could swap
// the last two between refreshes and make the lines jump.
TEST_F(ViewModels, RankingShowsAtMostFourLargestFirstWithStableTies) {
    User(0).GlobalMarketShare = 0.1f;  // RU
    User(1).GlobalMarketShare = 0.3f;  // KZ
    User(2).GlobalMarketShare = 0.1f;  // FR
    User(3).GlobalMarketShare = 0.5f;  // US, the player
    auto lines = GlobalMarketRanking(level);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].CountryTerm, "Countries/US/Title");
    EXPECT_EQ(lines[0].ShareText, "50.0 %");
    EXPECT_EQ(lines[1].CountryTerm, "Countries/KZ/Title");
    EXPECT_EQ(lines[2].CountryTerm, "Countries/RU/Title") << "ties keep the rivals-then-player order";
    EXPECT_EQ(lines[3].CountryTerm, "Countries/FR/Title");
    EXPECT_EQ(lines[3].Rank, 4);
    // Leaves RU as the only rival, so the list is RU and the player. Resizing the rivals alone
    // does not refresh the competitor list, hence the copy that follows.
    level.Enemies.resize(1);
    level = core::LevelState(level);  // rebuilds the competitor list
    EXPECT_EQ(GlobalMarketRanking(level).size(), 2u) << "two competitors give two lines";
}

TEST_F(ViewModels, TradeCaptionAsksForTheMissingQuality) {
    EXPECT_EQ(TradeButtonCaption(12.0f, 11.5f).Term, "CommonUI/CountryPopup/TradeButton");
    // Equality is enough: a quality exactly at the requirement gets the plain caption.
    EXPECT_EQ(TradeButtonCaption(11.5f, 11.5f).Term, "CommonUI/CountryPopup/TradeButton");
    TermText needs = TradeButtonCaption(10.0f, 11.5f);
    EXPECT_EQ(needs.Term, "CommonUI/CountryPopup/TradeButtonRequired");
    ASSERT_EQ(needs.Args.size(), 1u);
    // The argument is the quality required, 11.5, not the 1.5 still lacking.
    EXPECT_EQ(needs.Args[0], "11.5");
}

TEST_F(ViewModels, PerksStatShowsQualityOrCompactPrice) {
    player->QC = 12.34f;
    player->Price = 98765.4f;
    PerksStatView science = MakePerksStatView(*player, true);
    EXPECT_EQ(science.CaptionTerm, "GameScreen/ScienceStat");
    EXPECT_EQ(science.Value, "12.3");
    EXPECT_EQ(science.InfoTitleTerm, "CommonUI/InfoWindow/Science/Title");
    PerksStatView production = MakePerksStatView(*player, false);
    EXPECT_EQ(production.CaptionTerm, "GameScreen/ProductionStat");
    // The price is cut down to whole hundreds, not rounded: 98765.4 gives 98 700, where rounding
    // would give 98 800. The separator is a no-break space even under EnUS, unlike the comma in
    // the stats panel's budget.
    EXPECT_EQ(production.Value, "98\u00A0700");
    EXPECT_EQ(production.InfoDescTerm, "CommonUI/InfoWindow/Production/Desc");
}

TEST_F(ViewModels, CountryDiagramNamesTheLargestAndSumsTheOthers) {
    struct Case {
        const char* name;
        std::vector<std::pair<core::CountryId, float>> rates;
        // An upper limit on the named slices, not a fixed count: the first case allows 3 but has
        // only two positive shares, so it gives two slices.
        int amount;
        std::vector<std::string> terms;
        float others;
    };
    using core::CountryId;
    // In the second case KZ 0.4 and US 0.3 are named, and FR 0.2 plus RU 0.1 make the others slice
    // of 0.3. In the third, the NaN of RU neither takes a slice nor spoils the sorting, and KZ
    // stays ahead of US at an equal 0.5.
    const Case cases[] = {
        {"two positive shares: no others",
         {{CountryId::RU, 0.6f}, {CountryId::KZ, 0.4f}, {CountryId::FR, 0}, {CountryId::US, 0}},
         3,
         {"Countries/RU/Title", "Countries/KZ/Title"},
         0},
        {"four positive, amount 2",
         {{CountryId::RU, 0.1f}, {CountryId::KZ, 0.4f}, {CountryId::FR, 0.2f}, {CountryId::US, 0.3f}},
         2,
         {"Countries/KZ/Title", "Countries/US/Title", DIAGRAM_OTHERS_TERM},
         0.3f},
        {"a NaN share counts as nothing",
         {{CountryId::RU, NAN}, {CountryId::KZ, 0.5f}, {CountryId::FR, 0}, {CountryId::US, 0.5f}},
         3,
         {"Countries/KZ/Title", "Countries/US/Title"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case lists the same four competitors, zeros included, so nothing is left over from
        // the case before.
        SetShares(CountryId::CA, c.rates);
        auto slices = CountryDiagram(level, Country(CountryId::CA), c.amount, {0.5f, 0.5f, 0.5f, 1});
        ASSERT_EQ(slices.size(), c.terms.size());
        for (size_t i = 0; i < slices.size(); ++i) EXPECT_EQ(slices[i].TitleTerm, c.terms[i]);
        // Zero means that no others slice is expected, which the size check has already settled.
        // Where there is one, it comes last.
        if (c.others > 0) {
            EXPECT_NEAR(slices.back().Value, c.others, 1e-6);
        }
    }
}

TEST_F(ViewModels, GlobalDiagramKeepsThreeNamedSlicesEvenAtZero) {
    // Unlike the country diagram, which drops zero shares, the global one keeps its three named
    // slices here.
    for (size_t i = 0; i < 4; ++i) User(i).GlobalMarketShare = 0;
    auto slices = GlobalMarketDiagram(level, {0.5f, 0.5f, 0.5f, 1});
    ASSERT_EQ(slices.size(), 3u) << "three at 0, no others slice";
    // The values sum to zero, so the fills must come out as plain zeros and not as the NaN of 0 /
    // 0.
    EXPECT_EQ(RadialDiagramFill::Targets({0, 0, 0}), (std::vector<float>{0, 0, 0}));
    // The player is last in the competitor order, so coming first here shows that the slices are
    // sorted by share.
    User(3).GlobalMarketShare = 0.2f;
    slices = GlobalMarketDiagram(level, {0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(slices[0].TitleTerm, "Countries/US/Title");
}

TEST(RadialDiagramFill, FillsRunningSumsOverOneAndAHalfSecondsFromWhereTheyWere) {
    // The total is 4, so the running sums are 1/4 = 0.25 and 4/4 = 1. The zero in the middle gets
    // a fill of 0, not the 0.25 reached so far.
    EXPECT_EQ(RadialDiagramFill::Targets({1, 0, 3}), (std::vector<float>{0.25f, 0.0f, 1.0f}));
    RadialDiagramFill fill;
    fill.SetValues({1, 1}, true);
    int frames = 0;
    while (fill.Step(0.1f)) ++frames;
    // Fifteen steps of 0.1 s return true, covering the 1.5 s, and the next call returns false,
    // which ends the loop.
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(fill.Fills(), (std::vector<float>{0.5f, 1.0f}));
    // A new fill half-way animates from the fills reached.
    fill.SetValues({1, 0}, true);
    // 0.75 s is half of the duration. The targets are now 1 and 0, so the first fill goes from 0.5
    // to 0.75 and the second from 1 to 0.5, both half of their way.
    fill.Step(0.75f);
    EXPECT_NEAR(fill.Fills()[0], 0.75f, 1e-6);
    EXPECT_NEAR(fill.Fills()[1], 0.5f, 1e-6);
    // Hidden: the values change but the fills stay.
    fill.SetValues({0, 1}, false);
    // With the animation off there is nothing left to step, so false comes back at once and the
    // fills stay at 0.75 and 0.5.
    EXPECT_FALSE(fill.Step(0.1f));
    EXPECT_NEAR(fill.Fills()[0], 0.75f, 1e-6);
    EXPECT_EQ(RadialDiagramFill::LegendText(0.25f), "25.0 %");
}

TEST_F(ViewModels, CountryPanelShowsStatusesAndThePlayersShare) {
    const core::CountryData& ca = *content->GetCountry(core::CountryId::CA);
    // Changes only the player's share in CA. The fill has to equal this 0.42, so it is the
    // player's share of that market and not of the world.
    SetShares(core::CountryId::CA, {{core::CountryId::US, 0.42f}});
    CountryInfoPanelView v = CountryPanel(level, ca, Country(core::CountryId::CA));
    EXPECT_FALSE(v.IsGlobal);
    EXPECT_EQ(v.TitleTerm, "Countries/CA/Title");
    EXPECT_EQ(v.StatusNames[0], core::EnumName(ca.DevelopmentState()));
    EXPECT_EQ(v.StatusNames[2], ca.IsUrbanized() ? "Urbanized" : "NonUrbanized");
    EXPECT_FLOAT_EQ(v.MarketFill, 0.42f);
    // The player's own country shows the player's share of its home market.
    SetShares(core::CountryId::US, {{core::CountryId::US, 0.9f}});
    EXPECT_FLOAT_EQ(
        CountryPanel(level, *content->GetCountry(core::CountryId::US), Country(core::CountryId::US)).MarketFill, 0.9f);
    // A share above 1 is out of range on purpose, to reach the clamp of the bar.
    player->GlobalMarketShare = 1.7f;
    CountryInfoPanelView g = GlobalPanel(level);
    EXPECT_TRUE(g.IsGlobal);
    EXPECT_EQ(g.TitleTerm, TITLE_DEFAULT_TERM);
    EXPECT_FLOAT_EQ(g.MarketFill, 1.0f) << "the bar never runs past full";
}

TEST_F(ViewModels, ResultPopupForEachEnd) {
    player->AllTimeIncome = 1234567;
    // Ten of the twenty perks are purchased. Growth is 0.7 % times the purchased part, so 10 / 20
    // gives the 0.35 % expected below.
    for (int i = 0; i < 20; ++i)
        player->Perks.push_back(
            testing_support::MakePerk(i, i < 10 ? core::PerkStateType::Purchased : core::PerkStateType::Accessible));
    // This is 90307 s. Taking off one day of 86400 s leaves 3907 s, or 01:05:07.
    level.SecondsFromStart = 25 * 3600 + 5 * 60 + 7;
    struct Case {
        core::GameResultType result;
        const char *title, *desc;
    };
    // The Default result borrows the title of a defeat but has a description of its own.
    const Case cases[] = {
        {core::GameResultType::Victory, "CommonUI/ResultWindow/Victory/Title", "CommonUI/ResultWindow/Victory/Desc"},
        {core::GameResultType::Defeat, "CommonUI/ResultWindow/Defeat/Title", "CommonUI/ResultWindow/Defeat/Desc"},
        {core::GameResultType::Default, "CommonUI/ResultWindow/Defeat/Title", "CommonUI/ResultWindow/Default/Desc"}};
    for (const Case& c : cases) {
        ResultPopupView v = MakeResultPopupView(level, "fraction_us", c.result);
        EXPECT_EQ(v.TitleTerm, c.title);
        EXPECT_EQ(v.Desc.Term, c.desc);
        EXPECT_EQ(v.Desc.Args, std::vector<std::string>{"Countries/US/Title"});
        EXPECT_EQ(v.IncomeTotal.Args[0], "$1234567");
        EXPECT_EQ(v.Growth.Args[0], "0.35 %");
        EXPECT_EQ(v.Time.Args[0], "01:05:07") << "whole days are not shown";
    }
    // With no perks the purchased part would be 0 / 0, so an empty list has to give a plain 0 %.
    player->Perks.clear();
    EXPECT_EQ(GrowthFigure(*player), "0 %");
    engine::NumberCulture::SetCurrent(engine::NumberCulture::RuRU());
    for (auto& p : player->Perks) p.State = core::PerkStateType::Purchased;
    // One perk, purchased, gives the full 0.7 %, written with the decimal comma of RuRU.
    player->Perks.push_back(testing_support::MakePerk(1, core::PerkStateType::Purchased));
    EXPECT_EQ(GrowthFigure(*player), "0,7 %");
}

TEST_F(ViewModels, StatsPopupChartsTheLogsThenToday) {
    // Builds a snapshot of the level as it stands, dated day then month, with only the budget and
    // world share replaced.
    auto log = [&](int day, int month, float budget, float share) {
        core::LogData l = level.MakeLog(core::DateEntry(day, month, 2026));
        l.Player.Budjet = budget;
        l.Player.GlobalMarketShare = share;
        return l;
    };
    level.MonthLogs = {log(1, 1, 100, 0.1f), log(1, 2, 200, 0.2f), log(1, 3, 300, 0.3f)};
    // The last month snapshot is 1 March, so the days of 28 February and 1 March are left out and
    // only 2 and 3 March add points. Without that cut, 1 March would be charted twice.
    level.DayLogs = {log(28, 2, 250, 0.25f), log(1, 3, 300, 0.3f), log(2, 3, 310, 0.31f), log(3, 3, 320, 0.32f)};
    player->Budjet = 330;
    player->GlobalMarketShare = 0.33f;
    player->TB = 12;
    player->TP = 8;
    player->TradeIncome = -5;
    // One currency purchase is worth -500 in the budget lines.
    player->CurrencyPurchasing = {core::CurrencyType::Euros};
    StatsPopupView v = MakeStatsPopupView(level);
    // Three months, the two days after the last month snapshot, and today.
    ASSERT_EQ(v.Points.size(), 6u);
    ASSERT_EQ(v.Charts.size(), 5u);
    const StatsChart& budget = v.Charts[0];
    ASSERT_EQ(budget.Series.size(), 1u);
    EXPECT_EQ(budget.Series[0].Values, (std::vector<float>{100, 200, 300, 310, 320, 330}));
    EXPECT_FLOAT_EQ(budget.Min, 100);
    EXPECT_FLOAT_EQ(budget.Max, 330);
    const StatsChart& share = v.Charts[4];
    EXPECT_EQ(share.Series.size(), 4u) << "the rivals and the player";
    EXPECT_TRUE(share.Series.back().IsPlayer);
    EXPECT_EQ(share.LastText, "33.0 %");
    ASSERT_EQ(v.Budget.size(), 4u);
    EXPECT_EQ(v.Budget[0].Text, "+12");
    EXPECT_EQ(v.Budget[2].Move, FigureMove::Bad);
    EXPECT_EQ(v.Budget[3].Text, "-500");
    // The four lines add up: 12 + 8 - 5 - 500 = -485.
    EXPECT_EQ(v.BudgetTotalText, "-485");
}

// The stats panel and the statistics popup show today's figures in one format: the same text for
// the same value, rounded alike, in the device's culture.
TEST_F(ViewModels, StatsPanelAndPopupShowTodaysFiguresAlike) {
    struct Case {
        const engine::NumberCulture* culture;
        float budget, inflation;
        const char* budgetText;
    };
    // The fractions force rounding: 7040.6 goes up to 7,041, while the half in -250.5 goes to -250
    // and not away from zero to -251.
    const Case cases[] = {
        {&engine::NumberCulture::EnUS(), 7040.6f, 0.073f, "7,041"},
        {&engine::NumberCulture::RuRU(), 7040.6f, 0.073f, "7\u00A0041"},
        {&engine::NumberCulture::SvSE(), 1234567.9f, -0.0025f, "1\u00A0234\u00A0568"},
        {&engine::NumberCulture::EnUS(), -250.5f, 2.0f, "-250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budgetText);
        engine::NumberCulture::SetCurrent(*c.culture);
        player->Budjet = c.budget;
        // A tenth of the budget keeps income different from it, so charts or panel figures that
        // were swapped would not match by chance.
        player->TB = c.budget / 10;
        player->InflationCalculated = c.inflation;
        player->GlobalMarketShare = 0.1234f;
        const StatsPanelView panel = MakeStatsPanelView(level, StatsFigures{});
        const StatsPopupView popup = MakeStatsPopupView(level);
        ASSERT_EQ(popup.Charts.size(), 5u);
        // Only the budget is compared with a fixed text. The other figures are checked against
        // each other, panel against popup.
        EXPECT_EQ(panel.Budget.Text, c.budgetText);
        EXPECT_EQ(popup.Charts[0].LastText, panel.Budget.Text);
        EXPECT_EQ(popup.Charts[1].LastText, panel.Income.Text);
        EXPECT_EQ(popup.Charts[2].LastText, panel.Inflation.Text);
        EXPECT_EQ(popup.Charts[3].LastText, panel.Unemployment.Text);
        EXPECT_EQ(popup.Charts[4].LastText, panel.GlobalMarket.Text);
    }
}

TEST_F(ViewModels, StatsPopupOfAFreshLevelHasAUsableRange) {
    player->Budjet = std::numeric_limits<float>::quiet_NaN();
    StatsPopupView v = MakeStatsPopupView(level);
    for (auto& c : v.Charts) {
        // The range must have some width even when the only budget is NaN, because a chart cannot
        // scale its values over a range of zero.
        EXPECT_LT(c.Min, c.Max) << c.TitleTerm;
        EXPECT_FALSE(c.MinText.empty());
    }
}

TEST(TimeControlView, OnlyTheCurrentSpeedIsOn) {
    auto v = TimeControlView::For(core::GameSpeedState::Fast);
    EXPECT_TRUE(v.FastOn);
    EXPECT_FALSE(v.PauseOn || v.PlayOn);
    EXPECT_TRUE(TimeControlView::For(core::GameSpeedState::Paused).PauseOn);
}

}  // namespace
