#include "cli/BalanceHarness.h"
#include "cli/BalancePlayers.h"

#include "content/ContentLoader.h"
#include "rules/ContentCheck.h"
#include "core/HeadlessGame.h"
#include "state/SaveDocument.h"
#include "engine/core/Random.h"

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

std::string RunCsv(const std::shared_ptr<core::ContentSet>& content, std::uint64_t seed, int jobs, const std::string& tag) {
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
    EXPECT_TRUE(app::WriteBalanceOutputs(games, series, o, why)) << why;
    EXPECT_TRUE(fs::exists(fs::path(o.OutDir) / "shares_over_time.png"));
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
TEST(BalanceHarnessTest, SensiblePlayerActsOnlyThroughThePlayersOperations) {
    auto content = ShippedContent();
    engine::Random::SetGlobalSeed(3);
    core::HeadlessGame game(content);
    ASSERT_TRUE(game.NewGame(core::FractionId::US, core::IndustryId::Electrocars, 5));
    app::SensiblePlayer player;
    RecordingActions actions;
    for (int day = 0; day < 40 && !game.Controller().IsStopped(); ++day) {
        game.RunDays(1);
        const std::string before = core::SaveDocument::Write(game.Manager().GameState());
        player.Act(game.Level(), *content, actions);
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
TEST(BalanceHarnessTest, SensiblePlayerGoesForPriceWhenCloseToTheWholeMarket) {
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
            if (!e.Filters.empty()) other = true;
            else if (e.ParamType == core::EffectFields::QC && std::stof(e.Value) > 0) qc = true;
            else if (e.ParamType == core::EffectFields::Price && std::stof(e.Value) < 0) cut = true;
            else other = true;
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
    me.Budjet = (dearer + 1.0f) / app::SensiblePlayer::PERK_BUDGET_SHARE;
    ASSERT_LT(me.Budjet * app::SensiblePlayer::PERK_BUDGET_SHARE, both);

    struct Case {
        float share;
        int expected;
    };
    for (const Case& c : {Case{0.5f, qualityPerk}, Case{app::SensiblePlayer::CLOSING_SHARE, pricePerk}, Case{0.95f, pricePerk}}) {
        me.GlobalMarketShare = c.share;
        app::SensiblePlayer player;
        PerkRecorder actions;
        player.Act(level, *content, actions);
        ASSERT_FALSE(actions.Perks.empty()) << "share " << c.share;
        EXPECT_EQ(actions.Perks.front(), c.expected) << "share " << c.share;
        EXPECT_EQ(actions.Perks.size(), 1u) << "share " << c.share;
    }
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
