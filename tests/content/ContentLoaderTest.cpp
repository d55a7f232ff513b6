/*
 * These tests feed game content to the loader, then look at the typed records and error lines that
 * come back. Most start from the fixture as a map of file name to JSON, edit a record in place and
 * hand the map to LoadJson; others read a directory from disk. Two table-driven tests spoil one
 * thing per case and search for an error line that names it: the first reads the loader's errors
 * alone, the second adds those of CheckContent. The global random seed is the one piece of state
 * outside a test's own data, and the test that sets it clears it again.
 */
#include "content/ContentLoader.h"
#include "engine/core/Random.h"
#include "rules/ContentCheck.h"
#include "support/FixtureContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace core;
using testing_support::FixtureJson;
using testing_support::LoadJson;
using testing_support::Record;
using Files = std::map<std::string, nlohmann::json>;

namespace {
// All parts must occur in the same line, in whatever order, so a file name in one message and a
// field in another do not add up to a match. The search is by plain, case-sensitive substring.
bool AnyContains(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return std::all_of(parts.begin(), parts.end(),
                           [&](const std::string& p) { return l.find(p) != std::string::npos; });
    });
}
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}
}  // namespace

TEST(ContentLoader, FixtureAndShippedContentLoadAndPassTheCheck) {
    for (std::string dir : {testing_support::FixtureDir(), std::string(MG_SOURCE_DIR) + "/data/content"}) {
        SCOPED_TRACE(dir);
        auto result = LoadAndCheckContent(dir);
        EXPECT_TRUE(result.Ok()) << Joined(result.Errors);
        EXPECT_EQ(result.Content->Countries.size(), 45u);
        EXPECT_EQ(result.Content->Industries.size(), 9u);
        // The fixture holds exactly 8 profiles: the "too few profiles" case below erases one and
        // expects "7 profiles".
        EXPECT_GE(result.Content->EnemyProfiles.size(), 8u);
    }
}

TEST(ContentLoader, AccessorsConvertAuthoredPercentages) {
    auto files = FixtureJson();
    // Record gives a reference into files, so these assignments change what LoadJson reads later.
    // Taking it with plain auto would edit a copy.
    auto& us = Record(files, "countries.json", "id", "US");
    us["unemployment"] = 5.5;
    // Whole numbers must convert as decimals do: 25 is read back as 0.25, just as 2.5 below
    // becomes 0.025.
    us["globalMarketShare"] = 25;
    auto& cars = Record(files, "industries.json", "id", "Cars");
    cars["inflation"] = 4;
    cars["TP"] = 36;
    cars["TB"] = 12;
    cars["keyRate"] = 7;
    auto& cow = Record(files, "enemy_profiles.json", "type", "Cow");
    cow["taxes"] = 30.0;
    cow["inflation"] = 2.5;
    auto r = LoadJson(files);
    ASSERT_TRUE(r.Ok()) << Joined(r.Errors);
    const CountryData* c = r.Content->GetCountry(CountryId::US);
    EXPECT_FLOAT_EQ(c->Unemployment(), 5.5f * 0.01f);
    EXPECT_FLOAT_EQ(c->GlobalMarketShare(), 0.25f);
    EXPECT_EQ(c->Currency()->Type(), CurrencyType::DollarsUS);
    const IndustryData* ind = r.Content->GetIndustry(IndustryId::Cars);
    EXPECT_FLOAT_EQ(ind->Inflation(), 0.04f);
    EXPECT_FLOAT_EQ(ind->TP(), 0.36f);
    EXPECT_FLOAT_EQ(ind->TB(), 0.12f);
    EXPECT_FLOAT_EQ(ind->KeyRate(), 0.07f);
    EnemyProfileData* p = r.Content->GetEnemyProfile(EnemyType::Cow);
    EXPECT_FLOAT_EQ(p->Texes(), 0.3f);
    EXPECT_FLOAT_EQ(p->Inflation(), 0.025f);
}

TEST(ContentLoader, LinksPerksNewsAndCyrillicEffectNames) {
    auto r = ContentLoader::LoadDirectory(testing_support::FixtureDir());
    ASSERT_TRUE(r.Ok()) << Joined(r.Errors);
    const PerkData* p1 = r.Content->GetPerk(1);
    const PerkData* p2 = r.Content->GetPerk(2);
    // ASSERT ends the test here, before a null perk is dereferenced below.
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(p1->PerkCategory()->Category(), PerkCategory::Science);
    EXPECT_EQ(p2->PerkCategory()->Category(), PerkCategory::Production);
    ASSERT_EQ(p1->Exclusion().size(), 1u);
    // Compares addresses: the authored id must be resolved to the very record GetPerk returns, not
    // to an equal copy.
    EXPECT_EQ(p1->Exclusion()[0], p2);
    EXPECT_TRUE(p1->HasIndustry(IndustryId::Cars));
    EXPECT_FALSE(p1->HasIndustry(IndustryId::Pharma));
    ASSERT_EQ(p1->Effect().EffectParams.size(), 1u);
    EXPECT_EQ(p1->Effect().EffectParams[0].ParamType, EffectFields::QC);
    ASSERT_EQ(p2->PerkRules().size(), 1u);
    EXPECT_EQ(p2->PerkRules()[0].RuleName, RuleName::INFLATION);
    // The comparison stays as authored text; only the rule's name becomes an enum value.
    EXPECT_EQ(p2->PerkRules()[0].Params, "<10");
    const NewsData* n = r.Content->GetNews(10);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->NewsCategory()->Category(), NewsCategory::Growth);
    const EffectParam& e = n->Effect().EffectParams.at(0);
    EXPECT_EQ(e.ParamType, EffectFields::CancelEmbargo);
    EXPECT_EQ(e.Filters.at(0).CountriesFilter, CountryFilterName::PLAYER_COUNTRIES);
    EXPECT_EQ(e.Periodicity.Period, period::Month);
    EXPECT_EQ(e.Periodicity.Repeatability, repeatability::OneYear);
    // The Latin-spelled name is a different word and no member.
    EXPECT_FALSE(EnumFromName<EffectFields>("QC").has_value());
    // The expected literal is in two pieces because a hex escape takes in every hex digit after
    // it: written as one, \xA1 would swallow the "a" of "ancelEmbargo".
    EXPECT_EQ(EnumName(EffectFields::CancelEmbargo),
              "\xD0\xA1"
              "ancelEmbargo");
}

TEST(ContentRecords, IdListParsing) {
    struct Case {
        const char* text;
        std::vector<CountryId> expected;
        size_t errors;
    };
    // Spaces are dropped even inside an id, so "U S" is US, and a number works as an id, so 3
    // gives AM. Blank text is an empty list without error, but the empty entry after a trailing
    // semicolon is an error. A bad entry costs one error and the rest is kept: "US;XX;us" gives US
    // and two errors, since case matters. A comma does not separate, so "US,CA" is a single bad
    // entry.
    const Case cases[] = {
        {"US;CA", {CountryId::US, CountryId::CA}, 0},
        {"U S", {CountryId::US}, 0},
        {"RU; KZ;BL", {CountryId::RU, CountryId::KZ, CountryId::BL}, 0},
        {"", {}, 0},
        {"   ", {}, 0},
        {"3;ESA", {CountryId::AM, CountryId::ESA}, 0},
        {"US;", {CountryId::US}, 1},
        {"US;XX;us", {CountryId::US}, 2},
        {"US,CA", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // New for each case, so the count covers that case's text alone.
        std::vector<std::string> errors;
        EXPECT_EQ(ParseCountryIdList(c.text, &errors), c.expected);
        EXPECT_EQ(errors.size(), c.errors);
    }
}

TEST(ContentRecords, IdListsAreParsedOnceAndShared) {
    auto files = FixtureJson();
    Record(files, "countries.json", "id", "US")["tradeAgreements"] = "CA;ME";
    auto r = LoadJson(files);
    const CountryData* us = r.Content->GetCountry(CountryId::US);
    const auto& first = us->GetTradeAgreements();
    EXPECT_EQ(first, (std::vector<CountryId>{CountryId::CA, CountryId::ME}));
    // The same address means the second call hands back the stored list instead of building
    // another, so a caller may keep the reference.
    EXPECT_EQ(&us->GetTradeAgreements(), &first);
    const IndustryData* cars = r.Content->GetIndustry(IndustryId::Cars);
    EXPECT_EQ(&cars->GetEnemies(), &cars->GetEnemies());
    EXPECT_GE(cars->GetEnemies().size(), 8u);
}

TEST(ContentRecords, RandomInflationIsRememberedByTheProfile) {
    auto files = FixtureJson();
    auto& p = Record(files, "enemy_profiles.json", "type", "Randomizer");
    // With equal bounds the draw has one possible result, 4 percent or 0.04, so it can be tested
    // without a seed.
    p["inflationMin"] = 4.0;
    p["inflationMax"] = 4.0;
    auto& q = Record(files, "enemy_profiles.json", "type", "Boy");
    q["inflationMin"] = 1.0;
    q["inflationMax"] = 9.0;
    auto r = LoadJson(files);
    EnemyProfileData* fixed = r.Content->GetEnemyProfile(EnemyType::Randomizer);
    EXPECT_FLOAT_EQ(fixed->GetRandomInflation(), 0.04f);
    EXPECT_FLOAT_EQ(fixed->Inflation(), 0.04f);
    EnemyProfileData* ranged = r.Content->GetEnemyProfile(EnemyType::Boy);
    // A fixed seed makes the 50 draws repeatable, so the spread checks below cannot pass on one
    // run and fail on the next.
    engine::Random::SetGlobalSeed(7);
    std::set<float> seen;
    // Each starts beyond the far end of the 0.01 to 0.09 range, so the first draw replaces both.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 50; ++i) {
        float drawn = ranged->GetRandomInflation();
        // The small slack allows for float rounding when percentages become fractions.
        EXPECT_GE(drawn, 0.01f - 1e-7f);
        EXPECT_LE(drawn, 0.09f + 1e-7f);
        // Exact equality is meant: Inflation() must return the drawn value itself, neither a new
        // draw nor a recalculation.
        EXPECT_EQ(ranged->Inflation(), drawn);
        seen.insert(drawn);
        low = std::min(low, drawn);
        high = std::max(high, drawn);
    }
    // Each draw is a new one over the whole range: a constant or a narrow draw fails here.
    EXPECT_GE(seen.size(), 45u);
    // The range is 0.08 wide, so the lowest draw must land in its bottom eighth and the highest in
    // its top eighth.
    EXPECT_LT(low, 0.02f);
    EXPECT_GT(high, 0.08f);
    // Without this, tests that run later in the same process would draw from the fixed seed.
    engine::Random::ClearGlobalSeed();
}

TEST(ContentRecords, FactionDerivedValues) {
    auto files = FixtureJson();
    files["fractions.json"].push_back({{"id", "EU"}, {"countries", {"FR", "IT"}}, {"industries", {"Cars"}}});
    // Each population fits a 32-bit int, but the two add up to 4000000000, past the limit of
    // 2147483647.
    Record(files, "countries.json", "id", "FR")["population"] = 2000000000;
    Record(files, "countries.json", "id", "IT")["population"] = 2000000000;
    Record(files, "countries.json", "id", "FR")["gdp"] = 10.5;
    Record(files, "countries.json", "id", "IT")["gdp"] = 1.5;
    auto r = LoadJson(files);
    const FractionData* eu = r.Content->GetFraction(FractionId::EU);
    ASSERT_TRUE(eu);
    EXPECT_EQ(eu->NameTerm(), "Fractions/EU/Title");
    EXPECT_EQ(eu->Population(*r.Content), 2147483647);  // saturated, not wrapped
    EXPECT_FLOAT_EQ(eu->GDP(*r.Content), 12.0f);
    // The added faction loads and gives its totals, yet the content check still reports it.
    EXPECT_TRUE(AnyContains(CheckContent(*r.Content), {"fractions.json", "EU"}));
}

TEST(ContentLoader, AuthoringErrorsNameFileRecordAndField) {
    struct Case {
        const char* name;
        // A plain function pointer, so an edit must be a lambda without captures and can work only
        // on the map passed in.
        void (*edit)(std::map<std::string, nlohmann::json>&);
        std::vector<std::string> expected;
    };
    // The fragments follow the parts of a message: file name, record id in parentheses, quoted
    // field, then the bad value or what was wanted. A fault that concerns a whole file has no
    // record or field to name.
    const Case cases[] = {
        {"wrong type",
         [](Files& f) { Record(f, "countries.json", "id", "US")["wealth"] = "lots"; },
         {"countries.json", "(US)", "\"wealth\"", "number"}},
        {"unknown enum name",
         [](Files& f) { Record(f, "countries.json", "id", "CA")["climate"] = "Hot"; },
         {"countries.json", "(CA)", "\"climate\"", "Hot"}},
        {"bad id list",
         [](Files& f) { Record(f, "industries.json", "id", "Cars")["enemies"] = "FR;Narnia"; },
         {"industries.json", "(Cars)", "\"enemies\"", "Narnia"}},
        {"trailing semicolon",
         [](Files& f) { Record(f, "countries.json", "id", "US")["tradeAgreements"] = "CA;"; },
         {"countries.json", "(US)", "\"tradeAgreements\""}},
        {"unknown currency",
         [](Files& f) { Record(f, "countries.json", "id", "US")["currency"] = "Doubloons"; },
         {"countries.json", "(US)", "\"currency\"", "Doubloons"}},
        {"missing exclusion target",
         [](Files& f) { Record(f, "perks.json", "id", 1)["exclusion"] = {99}; },
         {"perks.json", "(1)", "\"exclusion\"", "99"}},
        {"bad rule",
         [](Files& f) { Record(f, "perks.json", "id", 2)["rules"][0]["RuleName"] = "REQUIRED_PERKS"; },
         {"perks.json", "(2)", "rules[0]", "RuleName"}},
        {"bad colour",
         [](Files& f) {
             // Two components, where the complete colour in the "EU market" case below has four.
             Record(f, "countries.json", "id", "JP")["color"] = {1, 2};
         },
         {"countries.json", "(JP)", "\"color\""}},
        {"broken file",
         [](Files& f) { f["currencies.json"] = nlohmann::json::object(); },
         {"currencies.json", "array"}},
        {"missing file", [](Files& f) { f.erase("industries.json"); }, {"industries.json", "missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a new fixture, so edits do not pile up and an error belongs to
        // its own case.
        auto files = FixtureJson();
        c.edit(files);
        auto r = LoadJson(files);
        // One matching line is enough; further errors caused by the same edit do not fail the
        // case.
        EXPECT_TRUE(AnyContains(r.Errors, c.expected)) << Joined(r.Errors);
    }
}

TEST(ContentCheck, FindsWhatTheGameCannotRunWith) {
    struct Case {
        const char* name;
        void (*edit)(std::map<std::string, nlohmann::json>&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"missing country",
         [](Files& f) {
             auto& a = f["countries.json"];
             // Erases by position. The expected message names BR, so the sixth fixture record has
             // to stay BR.
             a.erase(a.begin() + 5);
         },
         {"countries.json", "no record for country BR"}},
        {"EU market",
         [](Files& f) {
             // A copy on purpose: through a reference, the new id would rename FR itself instead
             // of adding a record beside it.
             auto rec = Record(f, "countries.json", "id", "FR");
             rec["id"] = "EU";
             // The copy needs its own colour, or it would share FR's and also set off the error
             // that the "same colours" case looks for.
             rec["color"] = {0.01, 0.02, 0.03, 1.0};
             f["countries.json"].push_back(rec);
         },
         {"countries.json", "EU"}},
        {"too few rivals",
         [](Files& f) { Record(f, "industries.json", "id", "Pharma")["enemies"] = "FR;IT;SP"; },
         {"industries.json", "(Pharma)", "3 rival candidates"}},
        {"home country is a rival",
         [](Files& f) {
             // The edit is in industries.json but the error is expected under fractions.json,
             // because the clash is between the US faction's home country and the rivals of an
             // industry, Cars.
             auto& e = Record(f, "industries.json", "id", "Cars")["enemies"];
             // Adds to the existing text, so the other rivals stay and the list does not become
             // too short.
             e = e.get<std::string>() + ";US";
         },
         {"fractions.json", "(US)", "home country US", "Cars"}},
        {"same colours",
         [](Files& f) {
             Record(f, "countries.json", "id", "CA")["color"] = Record(f, "countries.json", "id", "ME")["color"];
         },
         {"countries.json", "CA", "ME", "same colour"}},
        {"player colour",
         [](Files& f) { f["game.json"]["playerColor"] = Record(f, "countries.json", "id", "AU")["color"]; },
         {"(AU)", "player"}},
        {"duplicate perk id",
         [](Files& f) { Record(f, "perks.json", "id", 3)["id"] = 1; },
         {"perks.json", "(1)", "twice"}},
        {"too few profiles",
         [](Files& f) { f["enemy_profiles.json"].erase(0); },
         {"enemy_profiles.json", "7 profiles"}},
        {"duplicate profile type",
         [](Files& f) { f["enemy_profiles.json"][1]["type"] = "CalmLeader"; },
         {"enemy_profiles.json", "CalmLeader"}},
        {"faction with unknown industry home",
         [](Files& f) { f["fractions.json"][0]["countries"] = nlohmann::json::array(); },
         {"fractions.json", "home country"}},
        {"joke news id", [](Files& f) { Record(f, "news.json", "id", 11)["id"] = 0; }, {"news.json", "joke"}},
        {"bad start date",
         [](Files& f) {
             // Day 31 and month 2 are each in range alone; only checking them together shows that
             // there is no 31 February.
             Record(f, "industries.json", "id", "Cars")["startDate"]["Day"] = 31;
             Record(f, "industries.json", "id", "Cars")["startDate"]["Month"] = 2;
         },
         {"industries.json", "(Cars)", "startDate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto files = FixtureJson();
        c.edit(files);
        auto r = LoadJson(files);
        auto errors = r.Errors;
        // The check runs even when loading reported errors, so LoadJson has to supply Content in
        // that case too.
        auto more = CheckContent(*r.Content);
        // Both lists are joined because a case does not say which stage must find its fault, only
        // that one of them does.
        errors.insert(errors.end(), more.begin(), more.end());
        EXPECT_TRUE(AnyContains(errors, c.expected)) << Joined(errors);
    }
}
