/*
 * Runs single effects through ApplyWithFilter, Discard and Check on an economy in a small level,
 * then compares the numbers. E() builds an effect, ApplyTo() applies it, and Discard takes back a
 * given percentage of it. Steps within a test share the fixture's player, level and content, so
 * each step starts from the values the one before it left. Effects can reach past the economy they
 * are given: filters pick other targets, and the embargo and neutralization effects change the
 * level itself.
 */
#include "engine/core/Log.h"
#include "rules/EffectOps.h"
#include "support/LevelFixture.h"

using namespace core;

namespace {

class EffectOpsTest : public testing_support::LevelFixture {
public:
    static EffectParam E(EffectFields field, std::string value, ValueType type = ValueType::Number) {
        EffectParam e;
        e.ParamType = field;
        e.Value = std::move(value);
        e.ValueType = type;
        return e;
    }
    // The term list is local and dropped, so tests that use this helper see an effect's numbers
    // but not its terms.
    void ApplyTo(const EffectParam& e, UserState& u) {
        std::vector<std::string> terms;
        ApplyWithFilter(e, Context(), u, terms);
    }
};

TEST_F(EffectOpsTest, NumericFieldsApplyAndTakeBack) {
    player->Price = 100.0f;
    auto tenPercent = E(EffectFields::Price, "10", ValueType::Percent);
    ApplyTo(tenPercent, *player);
    EXPECT_FLOAT_EQ(player->Price, 110.0f);
    // The take-back is a percentage of the price as it is now: 110 - 11.
    Discard(tenPercent, Context(), *player, 100);
    EXPECT_FLOAT_EQ(player->Price, 99.0f);
    // The last argument is the percentage of the effect to take back: half of 10 is 5, so 99
    // becomes 94.
    Discard(E(EffectFields::Price, "10"), Context(), *player, 50);
    EXPECT_FLOAT_EQ(player->Price, 94.0f);

    player->Price = 100.0f;
    // Price and QC stop at zero: 100 - 150 and 1 - 2 both end at 0. K has no such floor and goes
    // down to -1.
    ApplyTo(E(EffectFields::Price, "-150"), *player);
    EXPECT_FLOAT_EQ(player->Price, 0.0f);

    player->QC = 1.0f;
    ApplyTo(E(EffectFields::QC, "-2"), *player);
    EXPECT_FLOAT_EQ(player->QC, 0.0f);

    player->K = 1.0f;
    ApplyTo(E(EffectFields::K, "-2"), *player);
    EXPECT_FLOAT_EQ(player->K, -1.0f);

    // An inflation effect adds its amount to the standing push; it does not replace the push by
    // the whole current inflation (which doubled inflation at the next update).
    player->InflationCalculated = 0.05f;
    player->InflationBonus = 0.02f;
    // The bonus goes from 0.02 to 0.03 while InflationCalculated stays at 0.05; CurrentInflation()
    // is their sum, 0.08.
    ApplyTo(E(EffectFields::Inflation, "0.01"), *player);
    EXPECT_FLOAT_EQ(player->InflationBonus, 0.03f);
    EXPECT_FLOAT_EQ(player->CurrentInflation(), 0.08f);
    ApplyTo(E(EffectFields::Inflation, "-0.005"), *player);
    EXPECT_FLOAT_EQ(player->InflationBonus, 0.025f);
    player->InflationBonus = 0.0f;
    ApplyTo(E(EffectFields::Inflation, "20", ValueType::Percent), *player);  // 20 % of 0.05
    EXPECT_FLOAT_EQ(player->InflationBonus, 0.01f);
}

TEST_F(EffectOpsTest, EmptyOrMalformedValueChangesNothing) {
    player->Price = 100.0f;
    level.FindCountry(CountryId::RU)->AddTradeEmbargo(CountryId::US, 1.0f);
    // Reports are made once until this reset, so it must come before the counts below; a report
    // left over from an earlier test would make them 0.
    engine::Log::ResetOnce();
    engine::LogCapture log;
    // An empty value is skipped silently, whereas text that cannot be read is skipped with a log
    // line.
    for (auto field : {EffectFields::Price, EffectFields::CancelEmbargo, EffectFields::NeutralizationOfNewsProbability})
        ApplyTo(E(field, ""), *player);
    EXPECT_TRUE(log.Lines().empty());
    ApplyTo(E(EffectFields::Price, "ten"), *player);
    // The same bad value a second time must add no line, which is why the count for Price is 1 and
    // not 2.
    ApplyTo(E(EffectFields::Price, "ten"), *player);
    ApplyTo(E(EffectFields::NeutralizationOfNewsProbability, "7,half"), *player);
    EXPECT_FLOAT_EQ(player->Price, 100.0f);
    EXPECT_FALSE(level.FindCountry(CountryId::RU)->CanTrade(CountryId::US));
    EXPECT_TRUE(level.ExcludedNews.empty());
    EXPECT_EQ(log.Count("effect Price"), 1u);
    EXPECT_EQ(log.Count("effect NeutralizationOfNewsProbability"), 1u);
    // The decimal separator is a point in any culture: "1,5" is reported, "-1.5" passes with an
    // empty message.
    EXPECT_FALSE(ValidateEffectParam(E(EffectFields::K, "1,5")).empty());
    EXPECT_TRUE(ValidateEffectParam(E(EffectFields::K, "-1.5")).empty());
}

TEST_F(EffectOpsTest, FiltersReplaceTheGivenEconomy) {
    auto e = E(EffectFields::Price, "5");
    for (auto* u : level.AllUsers()) u->Price = 10.0f;
    // Without filters just the economy passed in changes, 10 + 5 = 15.
    ApplyTo(e, Enemy(0));
    EXPECT_FLOAT_EQ(Enemy(0).Price, 15.0f);
    EXPECT_FLOAT_EQ(Enemy(1).Price, 10.0f);
    EXPECT_FLOAT_EQ(player->Price, 10.0f);

    EffectFilter cold;
    cold.CountriesFilter = CountryFilterName::COLD_COUNTRIES;
    e.Filters = {cold};
    // With a filter the economy passed in is no longer a target by itself: Enemy(0) keeps its 15
    // from the first step.
    ApplyTo(e, Enemy(0));  // RU is not cold: only KZ and FR change
    EXPECT_FLOAT_EQ(Enemy(0).Price, 15.0f);
    EXPECT_FLOAT_EQ(Enemy(1).Price, 15.0f);
    EXPECT_FLOAT_EQ(Enemy(2).Price, 15.0f);
    EXPECT_FLOAT_EQ(player->Price, 10.0f);
    // Discard resolves the same filter, so the player passed here is untouched and Enemy(1) goes
    // from 15 back to 10.
    Discard(e, Context(), *player, 100);
    EXPECT_FLOAT_EQ(Enemy(1).Price, 10.0f);
    EXPECT_FLOAT_EQ(player->Price, 10.0f);
}

TEST_F(EffectOpsTest, CancelEmbargoLiftsTheTargetsEntriesEverywhere) {
    level.FindCountry(CountryId::RU)->AddTradeEmbargo(CountryId::US, 1.0f);
    level.FindCountry(CountryId::CH)->AddTradeEmbargo(CountryId::US, 0.3f);
    level.FindCountry(CountryId::CH)->AddTradeEmbargo(CountryId::KZ, 0.3f);
    // The entries against US go from both countries' lists, whatever their strength; CH keeps its
    // entry against KZ.
    ApplyTo(E(EffectFields::CancelEmbargo, "1"), *player);
    EXPECT_EQ(level.FindCountry(CountryId::RU)->TradeEmbargo->size(), 0u);
    ASSERT_EQ(level.FindCountry(CountryId::CH)->TradeEmbargo->size(), 1u);
    EXPECT_EQ(level.FindCountry(CountryId::CH)->TradeEmbargo->front().CountryId, CountryId::KZ);
}

TEST_F(EffectOpsTest, NeutralizationTakesBackAReleasedNewsAndBarsIt) {
    // Fixture news 10 cancels embargoes; take a copy of the fixture with a price news instead.
    auto files = testing_support::FixtureJson();
    files["news.json"] = nlohmann::json::parse(R"([
      {"id": 7, "category": "Growth", "industries": ["Cars"], "effect": {"EffectParams": [
        {"ParamType": "Price", "Value": "20", "ValueType": "Number"},
        {"ParamType": "NeutralizationOfNewsProbability", "Value": "8"}]}},
      {"id": 8, "category": "Growth", "industries": ["Cars"], "effect": {"EffectParams": [
        {"ParamType": "NeutralizationOfNewsProbability", "Value": "7"}]}}])");
    auto loaded = testing_support::LoadJson(files);
    ASSERT_TRUE(loaded.Ok()) << loaded.Errors.front();
    // Swapping the content without Build() keeps the level and player as they are.
    content = loaded.Content;
    player->Price = 120.0f;

    // The value holds a news id and the percentage of its effects to take back.
    auto neutralize = E(EffectFields::NeutralizationOfNewsProbability, "7,50");
    ApplyTo(neutralize, *player);  // not released: only barred
    EXPECT_FLOAT_EQ(player->Price, 120.0f);
    EXPECT_EQ(level.ExcludedNews, std::vector<int>{7});

    // A record in level.News is what makes a news count as released, so the next application also
    // takes effects back.
    NewsState released;
    released.Id = 7;
    level.News.push_back(released);
    level.News.push_back(NewsState{8, {}, {}});
    // News 7 neutralises 8, which neutralises 7 again: the cycle is cut, the game goes on.
    ApplyTo(neutralize, *player);
    // Half of news 7's price effect of 20 is taken back once, 120 - 10 = 110; the cycle does not
    // take it a second time.
    EXPECT_FLOAT_EQ(player->Price, 110.0f);
    // Ids are appended without a check for duplicates: 7 from the first application, then 7, 8 and
    // 7 again along the cycle.
    EXPECT_EQ(level.ExcludedNews, (std::vector<int>{7, 7, 8, 7}));
}

TEST_F(EffectOpsTest, PeriodicityThresholdStandsOnTheLeft) {
    struct Case {
        WhileValueType Type;
        const char* Value;
        float Watched;
        bool Expected;
    };
    // Read each row as threshold, operator, watched value: MoreThan "1" with 0.5 means 1 > 0.5.
    // Equals is false even for 1 and 1, Empty is false too, and the fractional threshold "0.5"
    // fails although 0.5 > 0 would hold.
    const std::vector<Case> cases = {
        {WhileValueType::MoreThan, "1", 0.5f, true},
        {WhileValueType::MoreThan, "1", 1.0f, false},
        {WhileValueType::LessThan, "0", 0.5f, true},
        {WhileValueType::LessThan, "1", 0.5f, false},
        {WhileValueType::MoreThanOrEquals, "1", 1.0f, true},
        {WhileValueType::LessThanOrEquals, "1", 1.0f, true},
        {WhileValueType::LessThanOrEquals, "2", 1.0f, false},
        {WhileValueType::Equals, "1", 1.0f, false},
        {WhileValueType::Empty, "1", 0.0f, false},
        {WhileValueType::MoreThan, "0.5", 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.Type) + " " + c.Value);
        Periodicity p;
        p.Repeatability = repeatability::While;
        p.WhileValue = c.Value;
        p.WhileValueType = c.Type;
        player->InflationCalculated = c.Watched;
        // A check on the inflation including this bonus would turn the first row into 1 > 5.5 and
        // fail it.
        player->InflationBonus = 5.0f;  // only the calculated inflation is watched
        EXPECT_EQ(Check(p, *player), c.Expected);
    }
}

}  // namespace
