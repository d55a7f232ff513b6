/*
 * Follows news from release through the periodic passes, and perks from pricing through
 * availability to purchase by the player or a rival. UseContent() loads small JSON content and
 * rebuilds the level, so it must run before a test sets up the player or rivals. A release adds a
 * record to level.News and, for news with periodic effects, an id to level.PereodicityEffectsNews;
 * ApplyPereodicityEffects later works through that list using those records. Log level, number
 * culture and random seed are shared by the whole process, so tests that change them put them
 * back.
 */
#include "engine/core/Log.h"
#include "engine/core/NumberCulture.h"
#include "engine/core/Random.h"
#include "rules/NewsRelease.h"
#include "rules/PerkPurchase.h"
#include "rules/RivalBehaviour.h"
#include "support/LevelFixture.h"

using namespace core;
using testing_support::MakePerk;

namespace {

class NewsAndPerksTest : public testing_support::LevelFixture {
public:
    // Replaces the fixture's news (and perks, when given) and rebuilds the level.
    void UseContent(const std::string& newsJson, const std::string& perksJson = "") {
        // Starting from a fresh copy of the fixture's JSON keeps the other content files in place,
        // so the replaced news and perks still load against a full set.
        auto files = testing_support::FixtureJson();
        files["news.json"] = nlohmann::json::parse(newsJson);
        if (!perksJson.empty()) files["perks.json"] = nlohmann::json::parse(perksJson);
        auto loaded = testing_support::LoadJson(files);
        // ASSERT returns from this helper, so content and level stay as they were when the JSON
        // does not load.
        ASSERT_TRUE(loaded.Ok()) << loaded.Errors.front();
        content = loaded.Content;
        Build();
    }
    // The ids come out in order of release, because a release appends its record to level.News.
    std::vector<int> ReleasedIds() {
        std::vector<int> ids;
        for (auto& n : level.News) ids.push_back(n.Id);
        return ids;
    }
    void NextDay() {
        auto& d = *level.CurrentDate;
        if (++d.Day > 28) {
            d.Day = 1;
            ++d.Month;
        }
    }
};

TEST_F(NewsAndPerksTest, FirstQualifyingNewsInContentOrder) {
    UseContent(R"([
      {"id": 3, "category": "Growth", "industries": ["Computers"], "effect": {"EffectParams": []}},
      {"id": 4, "category": "Joke", "industries": ["Cars"], "effect": {"EffectParams": []}},
      {"id": 5, "category": "Growth", "industries": ["Cars"], "rules": [{"RuleName": "NOT_REQUAREID_NEWS", "Params": "9"}],
       "effect": {"EffectParams": [{"ParamType": "Price", "Value": "1", "ValueType": "Number"}]}},
      {"id": 6, "category": "Growth", "industries": ["Cars"], "effect": {"EffectParams": []}},
      {"id": 7, "category": "Growth", "industries": ["Cars"], "effect": {"EffectParams": []}}])");
    // News 3 is for another industry and 4 is a joke, so 5 is the first candidate; its rule holds
    // because news 9 has not been released. Barring 6 makes 7 the next one.
    level.ExcludedNews = {6};
    player->Price = 10.0f;
    engine::LogCapture log;
    // The release message is looked for with Debug lines let through; the level goes back to Info
    // right after the check.
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    auto first = TryReleaseNews(*content, level);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->News->Id(), 5);
    EXPECT_EQ(first->State->Date, *level.CurrentDate);
    // An effect without a period is applied during the release itself: 10 + 1 = 11.
    EXPECT_FLOAT_EQ(player->Price, 11.0f);
    EXPECT_TRUE(log.Contains("<color=green>NEWS RELEASED: 5</color>"));
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    EXPECT_EQ(TryReleaseNews(*content, level)->News->Id(), 7);  // 6 is barred, 4 is a joke
    // With 5 and 7 already released nothing qualifies any more, and the result is empty.
    EXPECT_FALSE(TryReleaseNews(*content, level));
    EXPECT_EQ(ReleasedIds(), (std::vector<int>{5, 7}));
}

TEST_F(NewsAndPerksTest, EffectRulesGateLaterEffectsAndPeriodicOnesWait) {
    UseContent(R"([
      {"id": 1, "category": "Growth", "industries": ["Cars"], "effect": {"EffectParams": [
        {"ParamType": "Price", "Value": "1", "ValueType": "Number", "Rules": [{"RuleName": "PROBABILITY", "Params": "0"}]},
        {"ParamType": "Price", "Value": "10", "ValueType": "Number"},
        {"ParamType": "K", "Value": "1", "ValueType": "Number", "Periodicity": {"Period": "Day", "Repeatability": "Endless"}},
        {"ParamType": "QС", "Value": "1", "ValueType": "Number"}]}},
      {"id": 2, "category": "Growth", "industries": ["Cars"], "effect": {"EffectParams": [
        {"ParamType": "K", "Value": "1", "ValueType": "Number", "Periodicity": {"Period": "Day", "Repeatability": "Endless"}},
        {"ParamType": "QС", "Value": "2", "ValueType": "Number", "Filters": [{"CountriesFilter": "PLAYER_COUNTRIES"}],
         "Periodicity": {"Period": "Day"}}]}}])");
    player->Price = 10.0f;
    player->K = 0.0f;
    player->QC = 1.0f;
    // The first effect's PROBABILITY 0 cannot hold, so neither price effect is applied. The news
    // still enters the periodic list because of its K effect.
    ReleaseNews(*content, level, *content->GetNews(1));
    EXPECT_FLOAT_EQ(player->Price, 10.0f) << "a failing effect rule stops later effects";
    EXPECT_FLOAT_EQ(player->QC, 1.0f) << "effects after a periodic one wait for the passes";
    EXPECT_EQ(level.PereodicityEffectsNews, std::vector<int>{1});

    ReleaseNews(*content, level, *content->GetNews(2));
    // News 2 opens with a periodic effect, so its release changes nothing and its QC effect waits
    // as well.
    EXPECT_FLOAT_EQ(player->K, 0.0f);
    std::vector<int> drop;
    // K gains 1 from each news, 0 + 1 + 1 = 2. QC gains just news 2's amount, 1 + 2 = 3; news 1's
    // QC effect would have made it 4.
    ApplyPereodicityEffects(*content, level, period::Day, drop);
    // Both news' K effects, and news 2's non-repeating QC effect of period Day after them: it counts
    // as running forever. News 1's effects of no period are never applied by a pass.
    EXPECT_FLOAT_EQ(player->K, 2.0f);
    EXPECT_FLOAT_EQ(player->QC, 3.0f);
    EXPECT_EQ(level.News[1].Terms, std::vector<std::string>{}) << "periodic passes add no terms";
    // The period passed in selects the effects. These are all of period Day, so a Week pass adds
    // nothing and leaves both ids listed.
    ApplyPereodicityEffects(*content, level, period::Week, drop);
    EXPECT_FLOAT_EQ(player->K, 2.0f);
    EXPECT_EQ(level.PereodicityEffectsNews, (std::vector<int>{1, 2}));
}

TEST_F(NewsAndPerksTest, OneMonthEffectEndsAndTheNewsLeavesThePeriodicList) {
    UseContent(R"([{"id": 1, "category": "Growth", "industries": ["Cars"], "effect": {"EffectParams": [
        {"ParamType": "K", "Value": "1", "ValueType": "Number", "Periodicity": {"Period": "Week", "Repeatability": "OneMonth"}}]}}])");
    *level.CurrentDate = DateEntry(10, 3, 2026);
    player->K = 0.0f;
    ReleaseNews(*content, level, *content->GetNews(1));
    std::vector<int> drop;
    // Three passes inside the month after 10 March add 1 each. The caller decides when a pass is
    // due: the dates here are 7 and 16 days apart and both gaps count as one week's pass.
    for (DateEntry d : {DateEntry(17, 3, 2026), DateEntry(24, 3, 2026), DateEntry(9, 4, 2026)}) {
        *level.CurrentDate = d;
        ApplyPereodicityEffects(*content, level, period::Week, drop);
    }
    EXPECT_FLOAT_EQ(player->K, 3.0f);
    EXPECT_EQ(level.PereodicityEffectsNews, std::vector<int>{1});
    *level.CurrentDate = DateEntry(10, 4, 2026);
    // On 10 April the month is over, so the effect is not applied even on that day, and the pass
    // removes the news from the list.
    ApplyPereodicityEffects(*content, level, period::Week, drop);
    EXPECT_FLOAT_EQ(player->K, 3.0f);
    EXPECT_TRUE(level.PereodicityEffectsNews.empty());
    EXPECT_TRUE(drop.empty());
}

TEST_F(NewsAndPerksTest, PeriodicIdWithoutRecordIsDroppedOnceAndThePassGoesOn) {
    UseContent(R"([{"id": 1, "category": "Growth", "industries": ["Cars"], "effect": {"EffectParams": [
        {"ParamType": "K", "Value": "1", "ValueType": "Number", "Periodicity": {"Period": "Day", "Repeatability": "Endless"}}]}}])");
    // News 1 gets its record by hand; 42 gets none, as could happen with a list and records that
    // disagree.
    level.News.push_back(NewsState{1, *level.CurrentDate, {}});
    level.PereodicityEffectsNews = {42, 1, 42};
    player->K = 0.0f;
    engine::LogCapture log;
    std::vector<int> drop;
    // Both entries of 42 go in one pass with a single log line, and news 1 between them is still
    // applied, giving K = 1.
    ApplyPereodicityEffects(*content, level, period::Day, drop);
    EXPECT_FLOAT_EQ(player->K, 1.0f);
    EXPECT_EQ(level.PereodicityEffectsNews, std::vector<int>{1});
    EXPECT_EQ(log.Count("news 42 has no record"), 1u);
}

TEST_F(NewsAndPerksTest, JokesIgnoreRulesAndNeedAPositiveId) {
    UseContent(R"([
      {"id": 0, "category": "Joke", "industries": ["Cars"], "effect": {"EffectParams": []}},
      {"id": 2, "category": "Joke", "industries": ["Cars"], "rules": [{"RuleName": "PROBABILITY", "Params": "0"}], "effect": {"EffectParams": []}},
      {"id": 3, "category": "Joke", "industries": ["Cars"], "effect": {"EffectParams": []}}])");
    // News 0 has no positive id, and 2 is taken although its PROBABILITY 0 rule could not hold. No
    // seed is set, so the test relies on 2 coming before 3.
    EXPECT_EQ(ReleaseRandomJokeNews(*content, level)->News->Id(), 2);
    level.ExcludedNews = {3};
    // 2 is already released and 3 is barred, so no joke is left.
    EXPECT_FALSE(ReleaseRandomJokeNews(*content, level));
    // An ordinary release takes the id-0 joke, which is not counted as one.
    EXPECT_EQ(TryReleaseNews(*content, level)->News->Id(), 0);
}

TEST_F(NewsAndPerksTest, GlobalTextParameters) {
    // The expected texts depend on the process-wide culture, so it is set first and returned to US
    // English after the Swedish check.
    engine::NumberCulture::SetCurrent(engine::NumberCulture::EnUS());
    player->KeyRate = 0.075f;
    // The brackets show that a term went through the translator, and which term it was.
    auto translate = [](const std::string& term) { return "<" + term + ">"; };
    // The rate is stored as a fraction and shown in percent with two points added: 0.075 gives 7.5
    // + 2 = 9.5, and 12 gives 1200 + 2 = 1202.
    EXPECT_EQ(LocalizationGlobalParameterValue("KEYRATE_PLUS_TWO", level, translate), "9.5");
    player->KeyRate = 12.0f;
    EXPECT_EQ(LocalizationGlobalParameterValue("KEYRATE_PLUS_TWO", level, translate), "1,202.0");
    // The same formatter as every other number on screen, in the device's culture.
    engine::NumberCulture::SetCurrent(engine::NumberCulture::SvSE());
    EXPECT_EQ(LocalizationGlobalParameterValue("KEYRATE_PLUS_TWO", level, translate), "1\u00A0202,0");
    engine::NumberCulture::SetCurrent(engine::NumberCulture::EnUS());
    EXPECT_EQ(LocalizationGlobalParameterValue("PLAYER_COUNTRY", level, translate), "<Countries/US/Title>");
    // An unknown parameter gives no value at all, which a caller can tell apart from an empty
    // text.
    EXPECT_EQ(LocalizationGlobalParameterValue("OTHER", level, translate), std::nullopt);
}

TEST_F(NewsAndPerksTest, PerkPriceIndexFollowsDailyInflation) {
    struct Case {
        float Change;
        float PiChange;
    };
    // Only whole percentage points of change count, cut towards zero: 2.5 points up count as 2 and
    // add 0.2, 2.5 down count as 2 and take 0.18, and 0.9 either way counts as 0. A point up
    // weighs 0.1, a point down 0.09.
    for (Case c :
         {Case{0.025f, 0.2f}, Case{-0.025f, -0.18f}, Case{0.009f, 0.0f}, Case{-0.009f, 0.0f}, Case{0.031f, 0.3f}}) {
        SCOPED_TRACE(c.Change);
        // Each case needs a fresh level, or the index and logs of the case before would carry
        // over.
        Build();
        // With two day logs the comparison is with the first, the day before the latest one; the
        // second keeps its default values.
        level.DayLogs.resize(2);
        level.DayLogs[0].Player.CountryId = CountryId::US;
        level.DayLogs[0].Player.InflationCalculated = 0.5f;
        player->InflationCalculated = 0.5f + c.Change;
        player->PI = 1.0f;
        CalcPerkPrice(level, *player);
        EXPECT_NEAR(player->PI, 1.0f + c.PiChange, 1e-5f);
    }
    Build();
    level.DayLogs.resize(1);
    player->InflationCalculated = 1.0f;
    CalcPerkPrice(level, *player);
    EXPECT_FLOAT_EQ(player->PI, 0.0f) << "the first day has nothing to compare with";
}

TEST_F(NewsAndPerksTest, BuyingChargesAtTheIndexBeforeThePurchase) {
    player->Perks = {MakePerk(1, PerkStateType::Accessible), MakePerk(2, PerkStateType::Blocked)};
    player->Perks[0].InitialPrice = 1000.0f;
    player->Perks[1].InitialPrice = 1000.0f;
    player->PI = 0.4f;
    player->Budjet = 5000.0f;
    // The charge is 1000 x 1.4 = 1400, leaving 3600. Afterwards the index stands at 0.6, so the
    // other perk costs 1600; charging at the new index would have left 3400.
    BuyPerk(Context(), *content->GetPerk(1), *player);
    EXPECT_FLOAT_EQ(player->Budjet, 3600.0f);
    EXPECT_FLOAT_EQ(player->PI, 0.6f);
    EXPECT_FLOAT_EQ(player->Perks[1].GetPrice(*player), 1600.0f);
    EXPECT_FLOAT_EQ(player->InflationBonus, 0.01f);
}

// However far the price index falls (a steep deflation day), a perk costs at least half its
// base price, on the tree and at the purchase: buying never pays the buyer.
TEST_F(NewsAndPerksTest, PerkPricesHaveAFloorAboveZero) {
    player->Perks = {MakePerk(1, PerkStateType::Accessible), MakePerk(2, PerkStateType::Blocked)};
    player->Perks[0].InitialPrice = 1000.0f;
    player->Perks[1].InitialPrice = 2880.0f;
    // At -0.4 the price is 2880 x 0.6 = 1728, still above the floor. From -0.5 downwards the floor
    // of half the base price, 1440, applies.
    for (float pi : {-0.4f, -0.5f, -1.0f, -1.79f, -40.0f}) {
        player->PI = pi;
        EXPECT_FLOAT_EQ(player->Perks[1].GetPrice(*player), 2880.0f * std::max(1.0f + pi, MIN_PERK_PRICE_FACTOR)) << pi;
        EXPECT_GT(player->Perks[1].GetPrice(*player), 0.0f) << pi;
    }
    // Without the floor the factor would be 1 - 1.8 = -0.8 and the purchase would add 800 to the
    // budget.
    player->PI = -1.8f;
    player->Budjet = 5000.0f;
    BuyPerk(Context(), *content->GetPerk(1), *player);
    EXPECT_FLOAT_EQ(player->Budjet, 5000.0f - 1000.0f * MIN_PERK_PRICE_FACTOR);
}

TEST_F(NewsAndPerksTest, AvailabilityFollowsPerkRulesForThePlayerOnly) {
    UseContent(R"([])", R"([
      {"id": 1, "category": "Science", "price": 60, "industries": ["Cars"], "effect": {"EffectParams": []}},
      {"id": 2, "category": "Science", "price": 80, "industries": ["Cars"],
       "rules": [{"RuleName": "INFLATION", "Params": "<0.1"}], "effect": {"EffectParams": []}},
      {"id": 3, "category": "Science", "price": 80, "industries": ["Cars"],
       "rules": [{"RuleName": "PROBABILITY", "Params": "0"}], "effect": {"EffectParams": []}}])");
    player->Perks = {MakePerk(1, PerkStateType::Blocked), MakePerk(2, PerkStateType::Accessible),
                     MakePerk(3, PerkStateType::Purchased)};
    Enemy(0).Perks = {MakePerk(1, PerkStateType::Blocked)};
    player->InflationCalculated = 0.2f;
    // An inflation of 0.2 fails perk 2's "<0.1", so a perk that was open is closed again. Perk 3
    // keeps its state although its own rule cannot hold.
    UpdatePerkStates(*content, level);
    EXPECT_EQ(player->Perks[0].State, PerkStateType::Accessible) << "no rules";
    EXPECT_EQ(player->Perks[1].State, PerkStateType::Blocked) << "a rule fails";
    EXPECT_EQ(player->Perks[2].State, PerkStateType::Purchased) << "bought perks stay bought";
    EXPECT_EQ(Enemy(0).Perks[0].State, PerkStateType::Blocked) << "rivals' states are not the player's";
    // States are worked out again on each call, so the perk reopens once its rule holds.
    player->InflationCalculated = 0.05f;
    UpdatePerkStates(*content, level);
    EXPECT_EQ(player->Perks[1].State, PerkStateType::Accessible);
}

TEST_F(NewsAndPerksTest, RivalsChoosePerksByType) {
    UseContent(R"([])", R"([
      {"id": 1, "category": "Science", "price": 60, "industries": ["Cars"], "effect": {"EffectParams": []}},
      {"id": 2, "category": "Science", "price": 80, "industries": ["Cars"], "effect": {"EffectParams": []}},
      {"id": 3, "category": "Production", "price": 150, "industries": ["Cars"], "effect": {"EffectParams": []}}])");
    EnemyState& shark = Enemy(0);
    shark.Type = EnemyType::Shark;
    // The perks are listed from dearest to cheapest, so choosing 1 shows that the shark goes by
    // price and not by list order.
    shark.Perks = {PerkState(3, 150.0f), PerkState(2, 80.0f), PerkState(1, 60.0f)};
    shark.Budjet = 100.0f;
    const PerkData* chosen = ChooseEnemyPerk(*content, level, shark);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Id(), 1);
    shark.Perks[2].State = PerkStateType::Purchased;
    // The remaining perks cost 104 and 195 at this index, both above the budget of 100.
    shark.PI = 0.3f;  // 80 x 1.3 = 104
    EXPECT_EQ(ChooseEnemyPerk(*content, level, shark), nullptr);

    EnemyState& innovator = Enemy(1);
    innovator.Type = EnemyType::Innovator;
    innovator.Perks = {PerkState(1, 60.0f), PerkState(3, 150.0f)};
    innovator.Budjet = 100.0f;  // affords only the science perk
    int bought = 0, none = 0;
    // A fixed run of seeds makes the draws repeatable. About 60 of 200 should ask for production,
    // which at 150 is out of reach, and the innovator then buys nothing instead of falling back to
    // science. The limits below leave wide room around 60 and 140.
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::SetGlobalSeed(static_cast<std::uint64_t>(seed));
        const PerkData* p = ChooseEnemyPerk(*content, level, innovator);
        if (p) {
            EXPECT_EQ(p->Id(), 1);
            ++bought;
        } else {
            ++none;
        }
    }
    // Without this the last seed would stay in force for later tests.
    engine::Random::ClearGlobalSeed();
    // Production is asked for in 30 of 100 draws.
    EXPECT_GT(none, 30);
    EXPECT_GT(bought, 100);

    EnemyState& cow = Enemy(2);
    cow.Type = EnemyType::Cow;
    cow.Perks = {PerkState(1, 60.0f), PerkState(2, 80.0f)};
    // One short of the cheapest perk, so the cow buys nothing.
    cow.Budjet = 59.0f;
    EXPECT_EQ(ChooseEnemyPerk(*content, level, cow), nullptr);
    cow.Budjet = 1000.0f;
    cow.Perks[0].State = PerkStateType::Purchased;
    EXPECT_EQ(ChooseEnemyPerk(*content, level, cow)->Id(), 2) << "Blocked perks are open to rivals";
    cow.Perks[1].State = PerkStateType::Purchased;
    EXPECT_EQ(ChooseEnemyPerk(*content, level, cow), nullptr);
    cow.Type = EnemyType::OldCow;
    // Perk 2 is open again and the budget of 1000 covers it, yet an OldCow chooses nothing where a
    // Cow chose this perk.
    cow.Perks[1].State = PerkStateType::Blocked;
    EXPECT_EQ(ChooseEnemyPerk(*content, level, cow), nullptr);
}

TEST_F(NewsAndPerksTest, ProfileConditionGatesTheRival) {
    auto files = testing_support::FixtureJson();
    // Only the Shark profile gets a condition that cannot hold; the other profiles stay as in the
    // fixture.
    for (auto& p : files["enemy_profiles.json"])
        if (p["type"] == "Shark") p["rules"] = nlohmann::json::parse(R"([{"RuleName": "PROBABILITY", "Params": "0"}])");
    auto loaded = testing_support::LoadJson(files);
    ASSERT_TRUE(loaded.Ok());
    content = loaded.Content;
    Build();
    Enemy(0).Type = EnemyType::Shark;
    Enemy(0).Perks = {PerkState(1, 1.0f)};
    Enemy(0).Budjet = 1000.0f;
    // The perk costs 1 and the budget is 1000, so the profile's condition is what prevents the
    // choice.
    EXPECT_EQ(ChooseEnemyPerk(*content, level, Enemy(0)), nullptr);
}

}  // namespace
