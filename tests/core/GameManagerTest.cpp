/*
 * Runs a GameManager on the fixture content and checks the state it builds on start, on a new
 * game, on a restart and after a damaged save. Each test gets its own data directory and settings
 * store, and the document under "GameState" in that store is the channel between a test and the
 * manager. The order counts: SetUp installs the store and the content, a test that needs an
 * earlier save writes it next, then Init reads it, and new games come after Init.
 */
#include "core/GameManager.h"
#include "core/HeadlessGame.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "state/SaveDocument.h"
#include "support/FixtureContent.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace core;

namespace {
// The static is loaded on the first call and shared by the tests of this process, so a test that
// altered the content would change it for those after it.
std::shared_ptr<ContentSet> Fixture() {
    static auto content = ContentLoader::LoadDirectory(testing_support::FixtureDir()).Content;
    return content;
}

class GameManagerTest : public ::testing::Test {
protected:
    // The directory carries the test's name, so tests do not meet in one place, and it is emptied
    // first in case an aborted run left files there. The main store has to be replaced before
    // Init, or Init would read another store.
    void SetUp() override {
        dir = testing_support::OwnTempPath(
            "mg-gm-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetDataDir(dir.string());
        engine::SettingsStore::SetMain(engine::SettingsStore((dir / "settings.json").string()));
        GameManager::ResetInstance();
        gm.SetContent(Fixture());
    }
    // The store and the data directory are process-wide, so both are put back before the directory
    // goes; otherwise a later test could still point into a deleted path.
    void TearDown() override {
        GameManager::ResetInstance();
        engine::SettingsStore::SetMain(engine::SettingsStore());
        engine::Paths::SetDataDir("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    GameManager gm;
};
}  // namespace

TEST_F(GameManagerTest, RivalProfilesKeepTheCalmTypesForLargeGames) {
    gm.Init(nullptr);
    const std::set<EnemyType> calm{EnemyType::CalmLeader, EnemyType::Cow, EnemyType::OldCow};
    // Rivals are drawn at random, so one game could pass by luck; forty rounds at each size make a
    // wrong draw likely to show.
    for (int round = 0; round < 40; ++round) {
        for (int rivals : {5, 6}) {
            gm.NewGame(FractionId::US, IndustryId::Cars, rivals);
            const auto& enemies = gm.GameState().Level->Enemies;
            ASSERT_EQ(enemies.size(), static_cast<size_t>(rivals));
            int calmCount = 0;
            std::set<CountryId> countries;
            for (auto& e : enemies) {
                calmCount += calm.count(e->Type) ? 1 : 0;
                countries.insert(e->CountryId);
            }
            // Five rivals leave no room for a calm type, and six give exactly one.
            EXPECT_EQ(calmCount, rivals - 5);
            // The set drops duplicates, so equal sizes mean that no two rivals share a country.
            EXPECT_EQ(countries.size(), enemies.size());
            EXPECT_EQ(countries.count(CountryId::US), 0u);
        }
    }
}

TEST_F(GameManagerTest, NewGameSetsUpPlayerRivalsAndMarkets) {
    gm.Init(nullptr);
    gm.NewGame(FractionId::US, IndustryId::Cars, 4);
    const LevelState& level = *gm.GameState().Level;
    const IndustryData& ind = *gm.GetIndustry(IndustryId::Cars);
    const PlayerState& p = *level.Player;
    EXPECT_EQ(p.CountryId, CountryId::US);
    EXPECT_EQ(p.Budjet, static_cast<float>(ind.Budget()));
    EXPECT_EQ(p.CorporateTaxRate, ind.TP());
    EXPECT_EQ(p.IndividualTaxRate, ind.TB());
    EXPECT_EQ(p.KeyRate, ind.KeyRate());
    EXPECT_EQ(p.K, 1.0f);
    EXPECT_EQ(p.CountryColor, Fixture()->PlayerColor);
    EXPECT_EQ(p.TradeAgreements, gm.GetCountry(CountryId::US)->GetTradeAgreements());
    EXPECT_EQ(*level.CurrentDate, ind.StartDate());
    ASSERT_EQ(p.Perks.size(), 2u);  // the two Cars perks of the fixture
    EXPECT_EQ(p.Perks[0].PerkId, 1);
    EXPECT_EQ(p.Perks[0].InitialPrice, 300.0f);
    for (auto& e : level.Enemies) {
        EnemyProfileData* profile = gm.Content()->GetEnemyProfile(e->Type);
        // The price is a rounded float product, hence the comparison with a small tolerance
        // instead of an exact one.
        EXPECT_FLOAT_EQ(e->Price, ind.Price() * profile->PriceMultiplier());
        EXPECT_EQ(e->KeyRate, profile->Texes());
        EXPECT_EQ(e->CountryColor, gm.GetCountry(e->CountryId)->Color());
        EXPECT_EQ(e->Perks.size(), 2u);
    }
    ASSERT_EQ(level.Countries.size(), 45u);
    for (auto& c : level.Countries) {
        // Four rivals and the player make five shares. The rivals come in the order of Enemies and
        // the player is last, an order that code reading back() for the player depends on.
        ASSERT_EQ(c.MarketShare.size(), 5u);
        EXPECT_EQ(c.MarketShare.back().CountryId, CountryId::US);
        EXPECT_EQ(c.MarketShare[0].CountryId, level.Enemies[0]->CountryId);
    }
    EXPECT_FALSE(gm.GameState().ResumeGame);
}

TEST_F(GameManagerTest, NewGameDoesNotSaveAndRestartDoes) {
    auto& store = engine::SettingsStore::Main();
    // A default state serves as a marker: had NewGame saved, the text under the key would no
    // longer equal it.
    store.SetString("GameState", SaveDocument::Write(GameState()));
    const std::string before = store.GetString("GameState");
    gm.Init(nullptr);
    gm.NewGame(FractionId::US, IndustryId::Cars, 4);
    EXPECT_EQ(store.GetString("GameState"), before);
    gm.Restart();
    auto saved = SaveDocument::Read(store.GetString("GameState"));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->RestartGame);
    EXPECT_FALSE(saved->ResumeGame);
    EXPECT_EQ(saved->Level->Enemies.size(), 4u);
}

TEST_F(GameManagerTest, InitDropsEuAndBringsFactionsUpToDate) {
    GameState old;
    old.Fractions.push_back({FractionId::IN, {{IndustryId::Cars}}});  // unavailable in the fixture
    old.Fractions.push_back({FractionId::EU, {}});
    old.Fractions.push_back({FractionId::US, {{IndustryId::Pharma}}});
    old.Level = std::make_shared<LevelState>();
    // EU stands between two countries that stay, so the checks below also show that removing it
    // keeps the order of the others.
    for (CountryId id : {CountryId::FR, CountryId::EU, CountryId::IT})
        old.Level->Countries.emplace_back(id, 1.0f, std::vector<CountryId>{});
    engine::SettingsStore::Main().SetString("GameState", SaveDocument::Write(old));
    gm.Init(nullptr);
    const auto& f = gm.GameState().Fractions;
    // The save held IN, EU and US: EU is dropped, CH is added because the content has it, and IN
    // stays although it is unavailable, so three remain.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].FractionId, FractionId::US);  // available first, in their order
    EXPECT_EQ(f[1].FractionId, FractionId::CH);
    EXPECT_EQ(f[2].FractionId, FractionId::IN);
    EXPECT_EQ(f[0].Industries.front().IndustryId, IndustryId::Pharma);  // kept, the rest appended
    EXPECT_EQ(f[0].Industries.size(), gm.GetFraction(FractionId::US)->Industries().size());
    ASSERT_EQ(gm.GameState().Level->Countries.size(), 2u);
    EXPECT_EQ(gm.GameState().Level->Countries[0].CountryId, CountryId::FR);
    EXPECT_EQ(gm.GameState().Level->Countries[1].CountryId, CountryId::IT);
}

TEST_F(GameManagerTest, DamagedDocumentIsKeptAsideAndTheRestStays) {
    auto& store = engine::SettingsStore::Main();
    // The text breaks off inside a literal, so it cannot be parsed as JSON at all.
    store.SetString("GameState", "{\"IsFirstLaunch\": fals");
    store.SetInt("RewarderAdsCount", 3);
    engine::LogCapture log;
    gm.Init(nullptr);
    EXPECT_TRUE(gm.GameState().IsFirstLaunch);
    EXPECT_EQ(gm.GameState().Fractions.size(), 3u);
    EXPECT_EQ(store.GetInt("RewarderAdsCount"), 3);
    // The refused text leaves the store and lives on only in the copy checked below, so the save
    // at the end cannot overwrite the player's data.
    EXPECT_FALSE(store.HasKey("GameState"));
    EXPECT_EQ(log.Count("saved game was refused"), 1u);
    ASSERT_FALSE(gm.DamagedCopy().empty());
    auto kept = engine::ReadTextFile(gm.DamagedCopy());
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, "{\"IsFirstLaunch\": fals");
    gm.SaveData();
    EXPECT_TRUE(SaveDocument::Read(store.GetString("GameState")));
    EXPECT_EQ(store.GetInt("RewarderAdsCount"), 3);
}

TEST_F(GameManagerTest, RandomInflationIsRedrawnForEveryGame) {
    gm.Init(nullptr);
    EnemyProfileData* randomizer = gm.Content()->GetEnemyProfile(EnemyType::Randomizer);
    for (int i = 0; i < 20; ++i) {
        gm.NewGame(FractionId::US, IndustryId::Cars, 8);
        for (auto& e : gm.GameState().Level->Enemies) {
            if (e->Type == EnemyType::Randomizer) {
                // The profile is asked again after each NewGame, so a rival still holding the
                // figure of an earlier draw would differ from it. Games without a Randomizer check
                // nothing, which is one reason for twenty rounds.
                EXPECT_EQ(e->InflationCalculated, randomizer->Inflation());
            }
        }
    }
}
