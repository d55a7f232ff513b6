/*
 * Plants malformed parameters in otherwise valid content and expects CheckContent to name each by
 * file, record and position. The bad texts sit in a perk, a news item and a rival profile, so
 * rules and effects are covered wherever they occur.
 */
#include "rules/ContentCheck.h"
#include "support/FixtureContent.h"

#include <gtest/gtest.h>

namespace {

// Matching a part of the message leaves its ending free to change.
bool Has(const std::vector<std::string>& errors, const std::string& needle) {
    for (auto& e : errors)
        if (e.find(needle) != std::string::npos) return true;
    return false;
}

TEST(RuleCheck, ContentCheckNamesMalformedParameters) {
    auto files = testing_support::FixtureJson();
    testing_support::Record(files, "perks.json", "id", 2)["rules"][0]["Params"] = "<ten";
    files["news.json"].push_back(nlohmann::json::parse(R"({"id": 30, "category": "Growth", "industries": ["Cars"],
      "rules": [{"RuleName": "EVERY_MONTHS", "Params": "0"}],
      "effect": {"EffectParams": [
        {"ParamType": "Price", "Value": "5%", "ValueType": "Number"},
        {"ParamType": "K", "Value": "1", "Filters": [{"CountriesFilter": "SELECTED_COUNTRIES", "FilterParam": "RU,Narnia"}]},
        {"ParamType": "K", "Value": "1", "Periodicity": {"Period": "Day", "Repeatability": "While", "WhileValue": "0.5",
                                                         "WhileValueType": "MoreThan"}}]}})"));
    for (auto& p : files["enemy_profiles.json"])
        if (p["type"] == "Cow") p["rules"] = nlohmann::json::parse(R"([{"RuleName": "PROBABILITY", "Params": ""}])");
    auto loaded = testing_support::LoadJson(files);
    // Loading accepts these texts, since it does not judge parameters; the problems surface in
    // CheckContent.
    ASSERT_TRUE(loaded.Ok());
    auto errors = core::CheckContent(*loaded.Content);
    EXPECT_TRUE(Has(errors, "perks.json: record (2): rule 0 (INFLATION \"<ten\")"));
    EXPECT_TRUE(
        Has(errors, "news.json: record (30): rule 0 (EVERY_MONTHS \"0\"): the number of months must be 1 to 12"));
    EXPECT_TRUE(Has(errors, "news.json: record (30): effect 0 (Price): value \"5%\""));
    EXPECT_TRUE(Has(errors, "news.json: record (30): effect 1 (K): filter SELECTED_COUNTRIES \"RU,Narnia\""));
    EXPECT_TRUE(Has(errors, "news.json: record (30): effect 2 (K): whileValue \"0.5\""));
    EXPECT_TRUE(Has(errors, "enemy_profiles.json: record (Cow): rule 0 (PROBABILITY \"\")"));
    // One error for the perk, four for news 30 and one for the profile: the exact count also shows
    // that the rest of the fixture raises none.
    EXPECT_EQ(errors.size(), 6u);
}

}  // namespace
