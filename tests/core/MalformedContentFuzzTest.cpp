/*
 * Builds content whose parameters are drawn from a list of malformed and extreme texts, then plays
 * up to a year on it to show that the game runs on and its save can be read back. Small builders
 * produce rules and effects, which the test puts into news, perks and rival profiles over the
 * fixture's files. Names of rules, filters and fields are always real ones, so the damage lies in
 * the parameter texts. One generator shapes the content and the global seed drives the game, both
 * from the test's parameter.
 */
#include "core/HeadlessGame.h"
#include "core/PlayerOperations.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "state/SaveDocument.h"
#include "support/FixtureContent.h"

#include <gtest/gtest.h>

#include <random>

using namespace core;

namespace {

// Parameter texts an author might get wrong, and a few extreme ones.
const std::vector<std::string> kTexts = {"",
                                         " ",
                                         ",",
                                         ";",
                                         ".",
                                         "<",
                                         ">",
                                         "=",
                                         "x",
                                         "1,,2",
                                         "1;",
                                         ";1",
                                         "1.2",
                                         "1.2.3.4",
                                         "0.0.0",
                                         "-1",
                                         "99999999999",
                                         "-99999",
                                         "1e39",
                                         "nan",
                                         "inf",
                                         "0x10",
                                         "1,2;3",
                                         "3,4,5;2",
                                         "RU,XX",
                                         "Europe, Mars",
                                         "<0.15",
                                         ">49",
                                         "=0.1",
                                         "7,50",
                                         "7,",
                                         ",50",
                                         "100",
                                         "0",
                                         "12",
                                         "1.1",
                                         "0.1.0",
                                         "100000.0.0",
                                         "ÿ",
                                         "\t7\n",
                                         "1,2;0.1",
                                         "RU",
                                         "Asia",
                                         "5,0.0.1",
                                         "-0",
                                         "+",
                                         "--1",
                                         "1 2"};

// Both ends of the distribution are included, hence size() - 1. The standard does not fix how the
// distribution maps its numbers, so a seed may pick other texts under another standard library.
std::string Pick(std::mt19937& rng) { return kTexts[std::uniform_int_distribution<size_t>(0, kTexts.size() - 1)(rng)]; }

// Draws one of the enum's names from its table of pairs, where first is the name. A valid name
// gets the record past the name lookup, so that its odd parameter is what gets tested.
template <typename E>
std::string AnyName(std::mt19937& rng) {
    const auto& m = EnumNames<E>::Members;
    return std::string(m[std::uniform_int_distribution<size_t>(0, std::size(m) - 1)(rng)].first);
}

// A count of 0 gives an empty array, so some records carry no rules. The parameter is drawn
// without regard to the rule, and most pairs therefore do not fit each other.
nlohmann::json Rules(std::mt19937& rng, int count) {
    auto rules = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        rules.push_back({{"RuleName", AnyName<RuleName>(rng)}, {"ParamType", "Empty"}, {"Params", Pick(rng)}});
    return rules;
}

nlohmann::json Effects(std::mt19937& rng, int count) {
    auto effects = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        auto filters = nlohmann::json::array();
        // The limit is drawn anew on each pass. The first pass goes ahead in two of three cases,
        // the second in one of three, and a third never does because 2 is the highest limit. About
        // 1/3 of the effects get no filter, 4/9 get one and 2/9 get two.
        for (int f = 0; f < static_cast<int>(rng() % 3); ++f)
            filters.push_back({{"CountriesFilter", AnyName<CountryFilterName>(rng)}, {"FilterParam", Pick(rng)}});
        // Braced lists are evaluated from left to right, so the draws happen in the order written
        // and a seed gives the same record each time. Moving a field changes the content of every
        // seed.
        effects.push_back({{"ParamType", AnyName<EffectFields>(rng)},
                           {"Value", Pick(rng)},
                           {"ValueType", rng() % 2 ? "Number" : "Percent"},
                           {"Rules", Rules(rng, static_cast<int>(rng() % 2))},
                           {"Filters", filters},
                           {"Periodicity",
                            {{"Period", AnyName<period>(rng)},
                             {"Repeatability", AnyName<repeatability>(rng)},
                             {"While", "Inflation"},
                             {"WhileValue", Pick(rng)},
                             {"WhileValueType", AnyName<WhileValueType>(rng)}}}});
    }
    return effects;
}

class MalformedContentFuzz : public ::testing::TestWithParam<int> {};

// Content full of malformed parameters: the day cycle runs on through news releases, periodic
// passes, rival purchases and the player's operations, and the saved game stays finite.
TEST_P(MalformedContentFuzz, DayCycleRunsOn) {
    std::mt19937 rng(static_cast<std::uint32_t>(GetParam()));
    auto files = testing_support::FixtureJson();
    auto news = nlohmann::json::array();
    // Every seventh record is a Joke, five of the forty, and the others are Growth. The ids are
    // unique, which the check for repeated releases at the end relies on.
    for (int id = 1; id <= 40; ++id)
        news.push_back({{"id", id},
                        {"category", id % 7 == 0 ? "Joke" : "Growth"},
                        {"industries", {"Cars"}},
                        {"rules", Rules(rng, static_cast<int>(rng() % 3))},
                        {"effect", {{"EffectParams", Effects(rng, 1 + static_cast<int>(rng() % 3))}}}});
    files["news.json"] = news;
    auto perks = nlohmann::json::array();
    // Prices run from 50 to 449. The excluded id lies between 1 and 12, so it names an existing
    // perk, and it can be the perk's own id.
    for (int id = 1; id <= 12; ++id)
        perks.push_back({{"id", id},
                         {"category", id % 2 ? "Science" : "Production"},
                         {"price", 50 + static_cast<int>(rng() % 400)},
                         {"industries", {"Cars"}},
                         {"rules", Rules(rng, static_cast<int>(rng() % 2))},
                         {"exclusion", {1 + static_cast<int>(rng() % 12)}},
                         {"effect", {{"EffectParams", Effects(rng, 1 + static_cast<int>(rng() % 2))}}}});
    files["perks.json"] = perks;
    for (auto& p : files["enemy_profiles.json"]) p["rules"] = Rules(rng, static_cast<int>(rng() % 2));
    // The news above use exactly these two categories, so both are defined here.
    files["news_categories.json"] =
        nlohmann::json::parse(R"([{"category": "Growth", "icon": "g"}, {"category": "Joke", "icon": "j"}])");
    auto loaded = testing_support::LoadJson(files);
    // Bad parameters must not cost the whole content: it has to load for the game to be played.
    ASSERT_TRUE(loaded.Content);

    engine::LogCapture quiet;
    // Set before the game is built, so that its setup draws from the seed as well and a failing
    // parameter can be replayed.
    engine::Random::SetGlobalSeed(static_cast<std::uint64_t>(GetParam()));
    HeadlessGame game(loaded.Content);
    ASSERT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
    game.RunDays(1);
    PlayerOperations ops(game.Controller(), game.Manager());
    for (int week = 0; week < 52 && !game.Controller().IsStopped(); ++week) {
        // More than the highest perk price drawn above, 449, so that purchases have a chance to go
        // on through the year.
        game.Level().Player->Budjet += 500.0f;
        // Every perk is tried each week, owned or not, and the results are ignored, since a
        // refusal is as good a test as a purchase. The loop walks the live list, so BuyPerk must
        // not add or remove entries in it.
        for (auto& p : game.Level().Player->Perks) ops.BuyPerk(p.PerkId);
        ops.BuyReserve(CurrencyType::Euros);
        // The rival and the kind of sanction turn at different rates: week 5 takes rival 1 and
        // kind 2, and all twelve pairs come up every twelve weeks.
        ops.ApplySanction(game.Level().Enemies[static_cast<size_t>(week) % 4]->CountryId,
                          static_cast<SanctionsType>(week % 3), nullptr, 0.5f);
        game.RunDays(7);
    }
    engine::Random::ClearGlobalSeed();
    const LevelState& level = game.Level();
    if (!game.Controller().IsStopped()) {
        // One day before the loop and 52 weeks in it make 365. A game that stopped early is held
        // only to the ten days below.
        EXPECT_EQ(level.DaysFromStart, 1 + 52 * 7);
    }
    EXPECT_GE(level.DaysFromStart, 10);
    // The figures effects write stay numbers. (Derived figures such as trade income can still
    // overflow from absurd but finite authored prices; the economy formulas own those.)
    for (UserState* u : level.AllUsers()) {
        SCOPED_TRACE(EnumName(u->CountryId));
        // The texts include "nan", "inf" and "1e39", which is beyond the range of a float, so a
        // value taken over unchecked would show up here.
        EXPECT_TRUE(std::isfinite(u->Price));
        EXPECT_TRUE(std::isfinite(u->QC));
        EXPECT_TRUE(std::isfinite(u->K));
        EXPECT_TRUE(std::isfinite(u->InflationBonus));
        EXPECT_TRUE(std::isfinite(u->PI));
    }
    // The game still saves and reads back.
    auto back = SaveDocument::Read(SaveDocument::Write(game.Manager().GameState()));
    EXPECT_TRUE(back);
    // Released news are unique; the periodic list holds released news only.
    for (size_t i = 0; i < level.News.size(); ++i)
        for (size_t j = i + 1; j < level.News.size(); ++j) EXPECT_NE(level.News[i].Id, level.News[j].Id);
    for (int id : level.PereodicityEffectsNews)
        EXPECT_TRUE(std::any_of(level.News.begin(), level.News.end(), [&](const NewsState& n) { return n.Id == id; }));
}

// Range leaves out its upper end, so this gives twelve tests with the seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, MalformedContentFuzz, ::testing::Range(1, 13));

}  // namespace
