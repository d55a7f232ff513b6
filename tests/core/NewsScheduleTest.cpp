#include "core/HeadlessGame.h"
#include "engine/core/Random.h"
#include "support/FixtureContent.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Ordinary news 1 and 2 without conditions and three jokes, for Cars; news 3 repeats a K effect
// every day while its conditions are met only at release.
std::shared_ptr<ContentSet> ScheduleContent() {
    auto files = testing_support::FixtureJson();
    files["news.json"] = nlohmann::json::parse(R"([
      {"id": 1, "category": "Growth", "industries": ["Cars"],
       "effect": {"EffectParams": [{"ParamType": "Price", "Value": "0", "ValueType": "Number",
                                    "Filters": [{"CountriesFilter": "PLAYER_COUNTRIES"}]}]}},
      {"id": 2, "category": "Growth", "industries": ["Cars"], "effect": {"EffectParams": []}},
      {"id": 3, "category": "Growth", "industries": ["Cars"], "effect": {"EffectParams": [
        {"ParamType": "K", "Value": "0.5", "ValueType": "Number", "Periodicity": {"Period": "Day", "Repeatability": "Endless"}}]}},
      {"id": 11, "category": "Joke", "industries": ["Cars"], "effect": {"EffectParams": []}},
      {"id": 12, "category": "Joke", "industries": ["Cars"], "effect": {"EffectParams": []}},
      {"id": 13, "category": "Joke", "industries": ["Computers"], "effect": {"EffectParams": []}}])");
    auto loaded = testing_support::LoadJson(files);
    return loaded.Content;
}

TEST(NewsSchedule, OneOrdinaryNewsADayFromDayThreeAndJokesEvery28Cycles) {
    HeadlessGame game(ScheduleContent());
    engine::Random::SetGlobalSeed(3);
    ASSERT_TRUE(game.NewGame(FractionId::US, IndustryId::Cars, 4));
    // The best product on the fixture's markets keeps the player in the game for the whole run.
    game.Level().Player->QC = 20.0f;
    std::vector<std::pair<int, int>> released;  // (news id, day)
    std::vector<std::vector<std::string>> terms;
    engine::Subscription added(game.Controller().OnNewsAdded, [&](const NewsData& news, const NewsState& state) {
        released.emplace_back(news.Id(), game.Calendar().DaysFromStart());
        terms.push_back(state.Terms);
    });
    std::vector<float> k;
    game.OnDayCycleDone = [&] { k.push_back(game.Level().Player->K); };
    game.RunDays(60);
    engine::Random::ClearGlobalSeed();
    ASSERT_FALSE(game.Controller().IsStopped());
    const std::vector<std::pair<int, int>> expected = {{1, 3}, {2, 4}, {3, 5}, {11, 28}, {12, 56}};
    EXPECT_EQ(released, expected);
    ASSERT_FALSE(terms.empty());
    EXPECT_EQ(terms[0], std::vector<std::string>{"Countries/US/Title"});
    // News 3's daily effect is first applied by the day pass of its own release day (day 5).
    ASSERT_GE(k.size(), 6u);
    EXPECT_FLOAT_EQ(k[3], k[2]);
    EXPECT_FLOAT_EQ(k[4] - k[3], 0.5f);
    EXPECT_FLOAT_EQ(k[5] - k[4], 0.5f);
    EXPECT_EQ(game.Level().PereodicityEffectsNews, std::vector<int>{3});
    EXPECT_EQ(game.Calendar().DaysFromLastJokeNews, 4) << "counted on since the last joke";
    // With no joke left the schedule stays due and releases nothing.
    game.RunDays(40);
    EXPECT_EQ(game.Calendar().DaysFromLastJokeNews, 27);
    EXPECT_EQ(released.size(), expected.size());
}

}  // namespace
