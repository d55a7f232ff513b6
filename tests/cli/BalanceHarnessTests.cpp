#include "cli/BalanceHarness.h"
#include "cli/BalancePlayers.h"
#include "cli/BalanceScreens.h"

#include "content/ContentLoader.h"
#include "core/HeadlessGame.h"
#include "engine/core/Random.h"
#include "rules/ContentCheck.h"
#include "state/SaveDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::shared_ptr<core::ContentSet> ShippedContent() {
    auto r = core::LoadAndCheckContent((fs::path(MG_ASSET_DIR) / "content").string());
    EXPECT_TRUE(r.Ok());
    return r.Content;
}

std::string RunCsv(const std::shared_ptr<core::ContentSet>& content, std::uint64_t seed, int jobs,
                   const std::string& tag) {
    app::BalanceOptions o;
    o.Games = 6;
    o.Jobs = jobs;
    o.Seed = seed;
    o.MaxDays = 90;
    o.SeriesGames = 2;
    o.OutDir = (fs::temp_directory_path() / ("mg-balance-" + tag + "-" + std::to_string(::getpid()))).string();
    std::vector<app::ShareSeries> series;
    auto games = app::RunBalanceGames(content, app::PlanBalanceGames(*content, o), o, series);
    std::string why;
    EXPECT_TRUE(app::WriteBalanceOutputs(games, {}, series, o, why)) << why;
    EXPECT_TRUE(fs::exists(fs::path(o.OutDir) / "series.csv"));
    EXPECT_EQ(series.size(), 2u);
    fs::remove_all(o.OutDir);
    return app::GamesCsv(games);
}

// The same seed gives the same games, whatever the number of worker processes.
TEST(BalanceHarnessTest, ReportIsReproducibleFromItsSeed) {
    auto content = ShippedContent();
    const std::string a = RunCsv(content, 7, 1, "a");
    const std::string b = RunCsv(content, 7, 3, "b");
    const std::string c = RunCsv(content, 7, 2, "c");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    // Every planned game was played: a result in each row.
    EXPECT_EQ(a.find(",,,"), std::string::npos);
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 7);
    EXPECT_NE(a, RunCsv(content, 8, 2, "d"));
}

// Records the calls and changes nothing.
class RecordingActions : public app::PlayerActions {
public:
    std::vector<std::string> Calls;
    bool SetIndividualTaxRate(float) override { return Note("SetIndividualTaxRate"); }
    bool SetCorporateTaxRate(float) override { return Note("SetCorporateTaxRate"); }
    bool SetKeyRate(float) override { return Note("SetKeyRate"); }
    bool SetNationalStandard(float) override { return Note("SetNationalStandard"); }
    bool BuyReserve(core::CurrencyType) override { return Note("BuyReserve"); }
    bool SellReserve(core::CurrencyType) override { return Note("SellReserve"); }
    bool ConcludeTradeAgreement(core::CountryId) override { return Note("ConcludeTradeAgreement"); }
    bool ApplySanction(core::CountryId, core::SanctionsType) override { return Note("ApplySanction"); }
    bool BuyPerk(int) override { return Note("BuyPerk"); }

private:
    bool Note(const char* what) {
        Calls.emplace_back(what);
        return false;
    }
};

// The sensible player changes the game only through the operations it is handed: with a
// recorder that does nothing, the saved document stays as it was, day after day.
TEST(BalanceHarnessTest, PlayersActOnlyThroughThePlayersOperations) {
    auto content = ShippedContent();
    engine::Random::SetGlobalSeed(3);
    core::HeadlessGame game(content);
    ASSERT_TRUE(game.NewGame(core::FractionId::US, core::IndustryId::Electrocars, 5));
    app::SensiblePlayer player;
    app::ExactPlayer exact;
    auto recipe = app::RecipePlayer::Parse("kr=0.3+trade+perks+sanction");
    ASSERT_NE(recipe, nullptr);
    RecordingActions actions, others;
    for (int day = 0; day < 40 && !game.Controller().IsStopped(); ++day) {
        game.RunDays(1);
        const std::string before = core::SaveDocument::Write(game.Manager().GameState());
        player.Act(game.Level(), *content, actions);
        exact.Act(game.Level(), *content, others);
        recipe->Act(game.Level(), *content, others);
        ASSERT_EQ(before, core::SaveDocument::Write(game.Manager().GameState())) << "day " << day;
    }
    auto called = [&](const char* what) { return std::count(actions.Calls.begin(), actions.Calls.end(), what) > 0; };
    EXPECT_TRUE(called("SetCorporateTaxRate"));
    EXPECT_TRUE(called("SetIndividualTaxRate"));
    EXPECT_TRUE(called("ConcludeTradeAgreement") || called("BuyPerk") || called("SetNationalStandard"));
}

// Records the perks asked for and lets every purchase through (the game itself is not touched).
class PerkRecorder : public RecordingActions {
public:
    std::vector<int> Perks;
    bool BuyPerk(int id) override {
        Perks.push_back(id);
        return true;
    }
};

// Quality perks come first while the player neither leads every rival's quality by a clear margin
// nor holds most of the world market; from a world share of 0.8 a price cut comes first, whatever
// the lead. Only one of the two open perks is affordable.
TEST(BalanceHarnessTest, ExactPlayerGoesForPriceWhenCloseToTheWholeMarket) {
    auto content = ShippedContent();
    engine::Random::SetGlobalSeed(5);
    core::HeadlessGame game(content);
    ASSERT_TRUE(game.NewGame(core::FractionId::US, core::IndustryId::Electrocars, 5));
    game.RunDays(2);
    core::LevelState& level = game.Level();
    core::PlayerState& me = *level.Player;
    // One perk that only raises quality and one that only cuts the price.
    int qualityPerk = 0, pricePerk = 0;
    for (const core::PerkState& s : me.Perks) {
        const core::PerkData* d = content->GetPerk(s.PerkId);
        ASSERT_NE(d, nullptr);
        bool qc = false, cut = false, other = false;
        for (auto& e : d->Effect().EffectParams) {
            if (!e.Filters.empty())
                other = true;
            else if (e.ParamType == core::EffectFields::QC && std::stof(e.Value) > 0)
                qc = true;
            else if (e.ParamType == core::EffectFields::Price && std::stof(e.Value) < 0)
                cut = true;
            else
                other = true;
        }
        if (qc && !cut && !other && !qualityPerk) qualityPerk = s.PerkId;
        if (cut && !qc && !other && !pricePerk) pricePerk = s.PerkId;
    }
    ASSERT_NE(qualityPerk, 0);
    ASSERT_NE(pricePerk, 0);
    float dearer = 0.0f, both = 0.0f;
    for (core::PerkState& s : me.Perks) {
        const bool open = s.PerkId == qualityPerk || s.PerkId == pricePerk;
        s.State = open ? core::PerkStateType::Accessible : core::PerkStateType::Blocked;
        if (open) {
            dearer = std::max(dearer, s.GetPrice(me));
            both += s.GetPrice(me);
        }
    }
    float bestRival = 0.0f;
    for (auto& e : level.Enemies) bestRival = std::max(bestRival, e->QC);
    me.QC = bestRival;  // no quality lead
    // Money for the dearer of the two with the part the player keeps back, not for both.
    me.Budjet = (dearer + 1.0f) / app::ExactPlayer::PERK_BUDGET_SHARE;
    ASSERT_LT(me.Budjet * app::ExactPlayer::PERK_BUDGET_SHARE, both);

    struct Case {
        float share;
        int expected;
    };
    for (const Case& c :
         {Case{0.5f, qualityPerk}, Case{app::ExactPlayer::CLOSING_SHARE, pricePerk}, Case{0.95f, pricePerk}}) {
        me.GlobalMarketShare = c.share;
        app::ExactPlayer player;
        PerkRecorder actions;
        player.Act(level, *content, actions);
        ASSERT_FALSE(actions.Perks.empty()) << "share " << c.share;
        EXPECT_EQ(actions.Perks.front(), c.expected) << "share " << c.share;
        EXPECT_EQ(actions.Perks.size(), 1u) << "share " << c.share;
    }
}

// Records every call with its argument, and changes nothing.
class ArgumentRecorder : public app::PlayerActions {
public:
    std::vector<std::string> Calls;
    bool SetIndividualTaxRate(float r) override { return Note("individual", r); }
    bool SetCorporateTaxRate(float r) override { return Note("corporate", r); }
    bool SetKeyRate(float r) override { return Note("key", r); }
    bool SetNationalStandard(float v) override { return Note("standard", v); }
    bool BuyReserve(core::CurrencyType c) override { return Note("buy", static_cast<float>(c)); }
    bool SellReserve(core::CurrencyType c) override { return Note("sell", static_cast<float>(c)); }
    bool ConcludeTradeAgreement(core::CountryId c) override { return Note("trade", static_cast<float>(c)); }
    bool ApplySanction(core::CountryId c, core::SanctionsType t) override {
        return Note("sanction", static_cast<float>(c) * 10.0f + static_cast<float>(t));
    }
    bool BuyPerk(int id) override { return Note("perk", static_cast<float>(id)); }

private:
    bool Note(const char* what, float v) {
        Calls.push_back(std::string(what) + " " + std::to_string(v));
        return false;
    }
};

// The screen-only players decide from what the screens show: figures no screen shows (the
// qualities, prices and trade coefficients, the split of inflation into its computed part and
// its standing push) and differences below the screens' rounding change none of their calls,
// while a change a screen shows does.
TEST(BalanceHarnessTest, ScreenPlayersSeeOnlyWhatTheScreensShow) {
    auto content = ShippedContent();
    engine::Random::SetGlobalSeed(11);
    core::HeadlessGame game(content);
    ASSERT_TRUE(game.NewGame(core::FractionId::UK, core::IndustryId::Pharma, 6));
    game.RunDays(30);
    ASSERT_FALSE(game.Controller().IsStopped());
    core::LevelState& level = game.Level();
    auto callsOf = [&](const char* name) {
        auto player = app::MakeBalancePlayer(name);
        ArgumentRecorder actions;
        player->Act(level, *content, actions);
        return actions.Calls;
    };
    const std::vector<const char*> players{"sensible", "kr=0.3+trade+perks+sanction"};
    std::vector<std::vector<std::string>> before;
    for (const char* p : players) before.push_back(callsOf(p));
    ASSERT_FALSE(before[0].empty());

    core::PlayerState& me = *level.Player;
    me.QC += 0.37f;
    me.Price *= 0.9f;
    me.K += 0.2f;
    me.Budjet += 0.2f;  // below the budget's whole units
    for (auto& e : level.Enemies) {
        e->QC += 1.0f;
        e->Price *= 1.1f;
        e->Budjet *= 3.0f;
    }
    for (size_t i = 0; i < players.size(); ++i) EXPECT_EQ(callsOf(players[i]), before[i]) << players[i];

    // A shown figure moves: the budget the stats panel shows, which no longer covers a perk.
    me.Budjet = 0.0f;
    for (size_t i = 0; i < players.size(); ++i) EXPECT_NE(callsOf(players[i]), before[i]) << players[i];
}

// The sensible player holds some of the leading rival's currency while its inflation is low, but
// no more than RESERVE_HOLDING_MAX: an unbounded holding, never sold at a low inflation, took
// about half of its income from the perks for the whole game.
TEST(BalanceHarnessTest, SensiblePlayerCapsItsReserveHolding) {
    auto content = ShippedContent();
    engine::Random::SetGlobalSeed(11);
    core::HeadlessGame game(content);
    ASSERT_TRUE(game.NewGame(core::FractionId::UK, core::IndustryId::Pharma, 6));
    game.RunDays(30);
    ASSERT_FALSE(game.Controller().IsStopped());
    core::LevelState& level = game.Level();
    ASSERT_EQ(level.DaysFromStart % 10, 0);
    core::PlayerState& me = *level.Player;
    me.Budjet = 100000.0f;
    me.InflationCalculated = 0.0f;
    me.InflationBonus = 0.0f;
    const app::ScreenView v = app::ReadScreens(level, *content);
    const app::ScreenSlice* leader = nullptr;
    for (const app::ScreenSlice& s : v.GlobalPie)
        if (!s.IsPlayer && s.Share > 0.0f && !leader) leader = &s;
    ASSERT_NE(leader, nullptr);
    const core::CountryData* home = content->GetCountry(leader->Country);
    ASSERT_TRUE(home && home->Currency());
    const core::CurrencyType currency = home->Currency()->Type();
    const std::string buy = "buy " + std::to_string(static_cast<float>(currency));

    struct Case {
        int held;
        bool buys;
    };
    for (const Case& c : {Case{0, true}, Case{app::SensiblePlayer::RESERVE_HOLDING_MAX - 500, true},
                          Case{app::SensiblePlayer::RESERVE_HOLDING_MAX, false}}) {
        SCOPED_TRACE(c.held);
        me.Reserves.clear();
        if (c.held > 0) {
            core::ReserveState r;
            r.CurrencyType = currency;
            r.Value = c.held;
            me.Reserves.push_back(r);
        }
        app::SensiblePlayer player;
        ArgumentRecorder actions;
        player.Act(level, *content, actions);
        EXPECT_EQ(std::count(actions.Calls.begin(), actions.Calls.end(), buy) > 0, c.buys);
    }
}

// Buying one of two alternative perks takes the other back and opens it again. The sensible
// player does not buy back a perk it has given up that way: it swapped two alternatives at full
// price every few weeks for the rest of the game.
TEST(BalanceHarnessTest, SensiblePlayerDoesNotBuyBackAPerkItGaveUp) {
    auto content = ShippedContent();
    engine::Random::SetGlobalSeed(11);
    core::HeadlessGame game(content);
    ASSERT_TRUE(game.NewGame(core::FractionId::UK, core::IndustryId::Pharma, 6));
    game.RunDays(31);
    ASSERT_FALSE(game.Controller().IsStopped());
    core::PlayerState& me = *game.Level().Player;
    me.Budjet = 1.0e6f;
    ASSERT_FALSE(me.Perks.empty());
    for (core::PerkState& p : me.Perks) p.State = core::PerkStateType::Blocked;
    core::PerkState& perk = me.Perks.front();
    const std::string buy = "perk " + std::to_string(static_cast<float>(perk.PerkId));
    auto buys = [&](app::SensiblePlayer& player) {
        ArgumentRecorder actions;
        player.Act(game.Level(), *content, actions);
        return std::count(actions.Calls.begin(), actions.Calls.end(), buy) > 0;
    };
    perk.State = core::PerkStateType::Accessible;
    app::SensiblePlayer fresh;
    EXPECT_TRUE(buys(fresh)) << "an open perk it never had is bought";

    app::SensiblePlayer owner;
    perk.State = core::PerkStateType::Purchased;
    EXPECT_FALSE(buys(owner));
    perk.State = core::PerkStateType::Accessible;  // taken back by its alternative
    EXPECT_FALSE(buys(owner));
}

// A recipe is named by its parts; a name with an unknown part makes no player.
TEST(BalanceHarnessTest, RecipesAreReadFromTheirNames) {
    for (const std::string& name : app::RecipeNames()) EXPECT_NE(app::MakeBalancePlayer(name), nullptr) << name;
    for (const char* bad : {"kr=", "kr=x", "kr=-1", "perks+dance", "trade++perks"})
        EXPECT_EQ(app::MakeBalancePlayer(bad), nullptr) << bad;
    EXPECT_STREQ(app::MakeBalancePlayer("kr=0.3+trade")->Name(), "kr=0.3+trade");
}

// The longest stretch in which a series stays within a span.
TEST(BalanceHarnessTest, LongestFlatRunFindsTheLongestCalmStretch) {
    struct Case {
        std::vector<float> values;
        int expected;
    };
    const std::vector<Case> cases{
        {{}, 0},
        {{0.5f}, 1},
        {{0.0f, 0.1f, 0.2f, 0.3f}, 1},
        {{0.0f, 0.01f, 0.02f, 0.5f, 0.51f}, 3},
        {{0.3f, 0.31f, 0.29f, 0.3f, 0.315f, 0.33f, 0.5f}, 5},
        {{0.1f, 0.4f, 0.41f, 0.42f, 0.4f, 0.44f, 0.1f, 0.11f}, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(app::LongestFlatRun(c.values, 0.03f), c.expected);
}

}  // namespace

// The trace prints one line per competitor at every sample and does not change the game.
TEST(BalanceHarnessTest, TracePrintsEveryCompetitorAndLeavesTheGameAsItWas) {
    auto content = ShippedContent();
    app::BalanceOptions o;
    o.Games = 2;
    o.Seed = 3;
    auto plan = app::PlanBalanceGames(*content, o);
    ASSERT_EQ(plan.size(), 2u);
    app::BalanceGame plain = plan[1], traced = plan[1];
    app::PlayBalanceGame(content, plain, 40, nullptr);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    app::PlayBalanceGame(content, traced, 40, nullptr, f, 20);
    std::rewind(f);
    std::vector<std::string> lines;
    char buf[512];
    while (std::fgets(buf, sizeof buf, f)) lines.emplace_back(buf);
    std::fclose(f);
    std::vector<app::BalanceGame> a{plain}, b{traced};
    EXPECT_EQ(app::GamesCsv(a), app::GamesCsv(b));
    // Samples on day 20 and day 40 (or the last day of a game that ended earlier).
    const size_t competitors = static_cast<size_t>(traced.Rivals) + 1;
    const size_t samples = traced.Days > 20 ? 2u : 1u;
    ASSERT_EQ(lines.size(), samples * competitors);
    EXPECT_NE(lines[0].find("player"), std::string::npos);
    EXPECT_NE(lines[0].find(" qc "), std::string::npos);
    EXPECT_NE(lines[0].find(" infl "), std::string::npos);
    if (traced.Days >= 20) {
        EXPECT_EQ(lines[0].rfind("   20 ", 0), 0u);
    }
}
