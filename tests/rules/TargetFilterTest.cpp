/*
 * Runs target selection and parameter validation against a small fixture level and compares the
 * chosen country ids in order. The tests build filters with F and pass them through Chain, which
 * wraps them in an effect, calls SelectTargets and hands back the ids and, on request, the terms.
 * Filters in one effect work in sequence: a characteristic filter narrows what came before, while
 * a player filter replaces it. Tests with a random draw set the global seed first and clear it at
 * the end, because the seed is shared by the whole process.
 */
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/EffectOps.h"
#include "rules/TargetFilter.h"
#include "support/LevelFixture.h"

#include <set>

using namespace core;

namespace {

// Economies: rivals RU (Transitional, Temperate, Europe, rural, Mixed), KZ (Transitional, Cold,
// Asia, urban, Traditions), FR (Developed, Cold, Europe, urban, Traditions), then the player US
// (Developed, Warm, NorthAmerica, urban, Innovation).
class TargetFilterTest : public testing_support::LevelFixture {
public:
    // Keeps the order of the selection, so comparing two id lists also checks the order in which
    // the economies come out.
    std::vector<CountryId> Ids(const std::vector<UserState*>& users) {
        std::vector<CountryId> ids;
        for (auto* u : users) ids.push_back(u->CountryId);
        return ids;
    }
    // Terms go to a local list that overwrites *termsOut, so a test can reuse one vector over
    // several calls without finding terms of an earlier call in it.
    std::vector<CountryId> Chain(std::vector<EffectFilter> filters, std::vector<std::string>* termsOut = nullptr) {
        EffectParam effect;
        effect.Filters = std::move(filters);
        std::vector<std::string> terms;
        auto users = SelectTargets(effect, Context(), terms);
        if (termsOut) *termsOut = terms;
        return Ids(users);
    }
    static EffectFilter F(CountryFilterName name, std::string param = "") {
        EffectFilter f;
        f.CountriesFilter = name;
        f.FilterParam = std::move(param);
        return f;
    }
};

using N = CountryFilterName;
using C = CountryId;

TEST_F(TargetFilterTest, CharacteristicAndNameFilters) {
    struct Case {
        std::vector<EffectFilter> Filters;
        std::vector<CountryId> Expected;
    };
    // Two rich economies narrowed by WARM leave US, and by COLD leave FR. Enemies followed by
    // PLAYER_COUNTRIES give US, which an intersection could not, since US is no enemy. "US,FR"
    // comes back as FR, US: the level's order wins over the order in the text. Blanks around names
    // are ignored, a continent may be given as a number ("1" picks KZ in Asia), and BR drops out
    // because it has no economy here. An unlisted filter value selects nothing by itself, and the
    // chain goes on to the filters after it.
    const std::vector<Case> cases = {
        {{F(N::POOR_COUNTRIES)}, {}},
        {{F(N::RICH_COUNTRIES)}, {C::FR, C::US}},
        {{F(N::TRANSITION_COUNTRIES)}, {C::RU, C::KZ}},
        {{F(N::RURAL_COUNTRIES)}, {C::RU}},
        {{F(N::URBANIZED_COUNTRIES)}, {C::KZ, C::FR, C::US}},
        {{F(N::WARM_COUNTRIES)}, {C::US}},
        {{F(N::COLD_COUNTRIES)}, {C::KZ, C::FR}},
        {{F(N::MODERATE_COUNTRIES)}, {C::RU}},
        {{F(N::INNOVATIONVALUES_COUNTRIES)}, {C::US}},
        {{F(N::TRADITION_COUNTRIES)}, {C::KZ, C::FR}},
        {{F(N::MIXEDVALUES_COUNTRIES)}, {C::RU}},
        {{F(N::RICH_COUNTRIES), F(N::WARM_COUNTRIES)}, {C::US}},
        {{F(N::RICH_COUNTRIES), F(N::COLD_COUNTRIES)}, {C::FR}},
        {{F(N::CONTINENT_COUNTRIES, "Europe")}, {C::RU, C::FR}},
        {{F(N::CONTINENT_COUNTRIES, " Asia , NorthAmerica ")}, {C::KZ, C::US}},
        {{F(N::CONTINENT_COUNTRIES, "1")}, {C::KZ}},
        {{F(N::SELECTED_COUNTRIES, "RU, KZ")}, {C::RU, C::KZ}},
        {{F(N::SELECTED_COUNTRIES, "RU, BR")}, {C::RU}},
        {{F(N::SELECTED_COUNTRIES, "US,FR")}, {C::FR, C::US}},
        {{F(N::ALL_ALIVE_ENEMIES)}, {C::RU, C::KZ, C::FR}},
        {{F(N::ALL_ALIVE_ENEMIES), F(N::PLAYER_COUNTRIES)}, {C::US}},
        {{F(N::NOT_TRADING_COUNTRIES)}, {C::RU, C::KZ, C::FR, C::US}},
        {{F(static_cast<N>(19))}, {}},
        {{F(N::RICH_COUNTRIES), F(static_cast<N>(40)), F(N::PLAYER_COUNTRIES)}, {C::US}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Reads Filters[0], so each case needs at least one filter.
        SCOPED_TRACE("case " + std::to_string(i) + ": " + EnumName(cases[i].Filters[0].CountriesFilter));
        EXPECT_EQ(Chain(cases[i].Filters), cases[i].Expected);
    }
}

TEST_F(TargetFilterTest, DeadRivalsLeaveAliveEnemyFilters) {
    // Index 1 is KZ, the second rival, which is why RU and FR remain.
    Enemy(1).IsAlive = false;
    EXPECT_EQ(Chain({F(N::ALL_ALIVE_ENEMIES)}), (std::vector<CountryId>{C::RU, C::FR}));
    for (auto& e : level.Enemies) e->IsAlive = false;
    // With the player dead as well, nobody alive is left to draw, so both the list and the terms
    // must come back empty.
    player->IsAlive = false;
    std::vector<std::string> terms;
    EXPECT_TRUE(Chain({F(N::RANDOM_ALIVE_ENEMY)}, &terms).empty());
    EXPECT_TRUE(terms.empty());
}

TEST_F(TargetFilterTest, TermsNameWhatWasPicked) {
    std::vector<std::string> terms;
    EXPECT_EQ(Chain({F(N::PLAYER_COUNTRIES)}, &terms), std::vector<CountryId>{C::US});
    EXPECT_EQ(terms, std::vector<std::string>{"Countries/US/Title"});

    // US trades with CA from the start; CH has no agreement; RU gets one but embargoes the player.
    player->TradeAgreements = {C::RU, C::KZ};
    level.FindCountry(C::RU)->AddTradeEmbargo(C::US, 1.0f);
    Chain({F(N::NOT_TRADING_COUNTRIES)}, &terms);
    // KZ is absent because it has an agreement and no embargo. The terms are not limited to the
    // level's four economies: CH is named too, although it has none.
    EXPECT_EQ(terms, (std::vector<std::string>{"Countries/RU/Title", "Countries/FR/Title", "Countries/CH/Title"}));

    engine::Random::SetGlobalSeed(5);
    auto one = Chain({F(N::RANDOM_ALIVE_ENEMY)}, &terms);
    ASSERT_EQ(one.size(), 1u);
    // The expected title is built from the id that was drawn, so the test holds whichever rival
    // this seed picks.
    EXPECT_EQ(terms, std::vector<std::string>{"Countries/" + EnumName(one[0]) + "/Title"});
    engine::Random::ClearGlobalSeed();
}

TEST_F(TargetFilterTest, RandomContinentPicksOneEconomyOfADrawnContinent) {
    std::set<std::string> seen;
    // Forty seeds give each of the three continents with an economy a chance to come up; the size
    // of the set at the end checks that they all did.
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::SetGlobalSeed(static_cast<std::uint64_t>(seed));
        std::vector<std::string> terms;
        auto picked = Chain({F(N::RANDOM_CONTINENT_COUNTRIES)}, &terms);
        ASSERT_EQ(picked.size(), 1u);
        ASSERT_EQ(terms.size(), 1u);
        seen.insert(terms[0]);
        // The first economy based on the drawn continent: RU for Europe (never FR).
        if (terms[0] == "Continents/Europe") {
            EXPECT_EQ(picked[0], C::RU);
        }
        if (terms[0] == "Continents/Asia") {
            EXPECT_EQ(picked[0], C::KZ);
        }
        if (terms[0] == "Continents/NorthAmerica") {
            EXPECT_EQ(picked[0], C::US);
        }
    }
    // The seed is global, so leaving it set would make the draws of later tests depend on this
    // one.
    engine::Random::ClearGlobalSeed();
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TargetFilterTest, RandomCountriesTakesThreeOfAllEconomies) {
    // The input is ignored: three distinct economies of the whole level.
    std::vector<std::string> terms;
    // Neither the player-only input nor the "10" changes the draw: three ids come out, not one and
    // not ten.
    auto picked = Chain({F(N::PLAYER_COUNTRIES), F(N::RANDOM_COUNTRIES, "10")}, &terms);
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(std::set<CountryId>(picked.begin(), picked.end()).size(), 3u);
    EXPECT_EQ(terms.size(), 4u);  // the player's title, then the three drawn ones

    // Only RU stays as a rival, so with the player there are two economies. That is fewer than
    // three, and the draw must return both without repeating one.
    level.Enemies.resize(1);
    level = core::LevelState(level);  // rebuild the economies list
    picked = Chain({F(N::RANDOM_COUNTRIES, "x")});
    EXPECT_EQ(std::set<CountryId>(picked.begin(), picked.end()), (std::set<CountryId>{C::RU, C::US}));
}

TEST_F(TargetFilterTest, UnknownNamesAreReportedAndSelectNothing) {
    // An empty result means the parameter is accepted. Continent names are case-sensitive, so
    // "europe" is reported, while a filter that takes no parameter accepts any text.
    EXPECT_NE(ValidateFilterParam(F(N::SELECTED_COUNTRIES, "RU,XX")), "");
    EXPECT_NE(ValidateFilterParam(F(N::CONTINENT_COUNTRIES, "europe")), "");
    EXPECT_NE(ValidateFilterParam(F(N::CONTINENT_COUNTRIES, "")), "");
    EXPECT_NE(ValidateFilterParam(F(N::RANDOM_COUNTRIES, "three")), "");
    EXPECT_EQ(ValidateFilterParam(F(N::SELECTED_COUNTRIES, "RU, KZ")), "");
    EXPECT_EQ(ValidateFilterParam(F(N::RICH_COUNTRIES, "ignored text")), "");
    // Forgets which messages were already logged once; otherwise a warning from an earlier test
    // could suppress the one counted below.
    engine::Log::ResetOnce();
    engine::LogCapture log;
    EXPECT_EQ(Chain({F(N::SELECTED_COUNTRIES, "RU,XX")}), std::vector<CountryId>{C::RU});
    // The same bad parameter a second time still selects RU but must not log again, hence the
    // count of one.
    EXPECT_EQ(Chain({F(N::SELECTED_COUNTRIES, "RU,XX")}), std::vector<CountryId>{C::RU});
    EXPECT_EQ(log.Count("filter SELECTED_COUNTRIES"), 1u);
}

}  // namespace
