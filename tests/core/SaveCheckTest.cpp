/*
 * Exercises the checks a saved game goes through before it is played, from the bare document up to
 * a full start of the manager. One played document is written once per process; a test parses it,
 * damages its own copy and lets Verdict read and check the result, where an empty string means
 * sound. The later tests put such documents into a settings file in a temporary folder and start a
 * manager from it. They replace process-wide state (settings store, data folder, manager
 * instance), so their set-up and tear-down must stay paired.
 */
#include "core/GameManager.h"
#include "core/HeadlessGame.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "rules/GameOver.h"
#include "state/SaveCheck.h"
#include "state/SaveDocument.h"
#include "support/FixtureContent.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace core;
using nlohmann::json;

namespace {

// The static keeps one content set for the whole process. Callers share it, so a test that changed
// it would change it for the tests after it.
std::shared_ptr<ContentSet> Fixture() {
    static auto content = ContentLoader::LoadDirectory(testing_support::FixtureDir()).Content;
    return content;
}

// A document the game itself wrote: 40 days of a seeded game.
const std::string& PlayedDocument() {
    // The lambda runs on the first call only, so the 40 days are played once however many tests
    // ask for the text. The global seed is set before the game is built and cleared before
    // returning, so that it does not carry over into later tests.
    static const std::string doc = [] {
        engine::Random::SetGlobalSeed(5);
        HeadlessGame game(Fixture());
        EXPECT_TRUE(game.NewGame(FractionId::CH, IndustryId::Computers, 5));
        game.RunDays(40);
        engine::Random::ClearGlobalSeed();
        return SaveDocument::Write(game.Manager().GameState());
    }();
    return doc;
}

// The check's verdict on a document, "" when it is sound.
std::string Verdict(const std::string& text) {
    // A text the reader rejects comes back with the prefix "unreadable: ". A case that expects a
    // field name therefore fails if its damage already stops the reading and never reaches the
    // check.
    std::string why;
    auto state = SaveDocument::Read(text, &why);
    if (!state) return "unreadable: " + why;
    return SaveCheck::Check(*state, *Fixture());
}

}  // namespace

TEST(SaveCheck, DocumentsTheGameWritesPass) {
    EXPECT_EQ(Verdict(PlayedDocument()), "");
    EXPECT_EQ(Verdict(SaveDocument::Write(GameState())), "") << "a document saved before the first game";
    auto state = SaveDocument::Read(PlayedDocument());
    ASSERT_TRUE(state);
    EXPECT_EQ(SaveCheck::CheckPlayable(*state, *Fixture()), "");
    // A state without a level passes Check, as the line for a fresh GameState shows, but
    // CheckPlayable insists on one. The two calls answer different questions and cannot replace
    // each other.
    GameState empty;
    EXPECT_NE(SaveCheck::CheckPlayable(empty, *Fixture()).find("GameState.Level"), std::string::npos);
}

// Each damage the game could never have written is refused with one line naming the field.
TEST(SaveCheck, RefusesWhatNoGameWritesNamingTheField) {
    // The damage edits the parsed document in place; the field is the path expected right after
    // "GameState." in the verdict.
    struct Case {
        const char* name;
        std::function<void(json&)> damage;
        const char* field;
    };
    // The edits rely on the shape of the played document, such as two rivals, three countries and
    // one day log. Indexing a mutable json array past its end fills it with nulls instead of
    // failing, so a shorter document would give a confusing verdict rather than a clear error.
    const Case cases[] = {
        {"month 0", [](json& d) { d["Level"]["CurrentDate"]["Month"] = 0; }, "Level.CurrentDate.Month"},
        {"month 13", [](json& d) { d["Level"]["CurrentDate"]["Month"] = 13; }, "Level.CurrentDate.Month"},
        {"day 32", [](json& d) { d["Level"]["CurrentDate"]["Day"] = 32; }, "Level.CurrentDate.Day"},
        {"year -5", [](json& d) { d["Level"]["CurrentDate"]["Year"] = -5; }, "Level.CurrentDate.Year"},
        {"year at the int limit", [](json& d) { d["Level"]["CurrentDate"]["Year"] = 2147483647; },
         "Level.CurrentDate.Year"},
        {"no current date", [](json& d) { d["Level"].erase("CurrentDate"); }, "Level.CurrentDate"},
        {"days from start -100000", [](json& d) { d["Level"]["DaysFromStart"] = -100000; }, "Level.DaysFromStart"},
        {"days from start at the int limit", [](json& d) { d["Level"]["DaysFromStart"] = 2147483647; },
         "Level.DaysFromStart"},
        {"two competitors in one country",
         [](json& d) { d["Level"]["Enemies"][1]["CountryId"] = d["Level"]["Player"]["CountryId"]; },
         "Level.Enemies[1].CountryId"},
        {"a budget of 3.4e38", [](json& d) { d["Level"]["Player"]["Budjet"] = 3.4e38; }, "Level.Player.Budjet"},
        {"a world share of 5", [](json& d) { d["Level"]["Enemies"][0]["GlobalMarketShare"] = 5; },
         "Level.Enemies[0].GlobalMarketShare"},
        {"wealth of 3.4e38",
         [](json& d) {
             // Every country is damaged, yet the verdict is a single line, so it is expected to
             // name the first one, index 0.
             for (auto& c : d["Level"]["Countries"]) c["Wealth"] = 3.4e38;
         },
         "Level.Countries[0].Wealth"},
        {"no rivals", [](json& d) { d["Level"]["Enemies"] = json::array(); }, "Level.Enemies"},
        {"nine rivals",
         [](json& d) {
             while (d["Level"]["Enemies"].size() < 9) d["Level"]["Enemies"].push_back(d["Level"]["Enemies"][0]);
         },
         "Level.Enemies"},
        {"a market entry missing", [](json& d) { d["Level"]["Countries"][2]["MarketShare"].erase(0); },
         "Level.Countries[2].MarketShare"},
        {"a market missing", [](json& d) { d["Level"]["Countries"].erase(0); }, "Level.Countries"},
        {"a market twice", [](json& d) { d["Level"]["Countries"].push_back(d["Level"]["Countries"][0]); },
         "Level.Countries["},
        {"an unknown faction", [](json& d) { d["Level"]["FractionId"] = 3; }, "Level.FractionId"},
        {"a tax rate of 1e9", [](json& d) { d["Level"]["Player"]["CorporateTaxRate"] = 1e9; },
         "Level.Player.CorporateTaxRate"},
        {"a day log figure of 1e30", [](json& d) { d["Level"]["DayLogs"][0]["Player"]["Budjet"] = 1e30; },
         "Level.DayLogs[0].Player.Budjet"},
        {"a perk bought in month 40",
         [](json& d) {
             d["Level"]["Player"]["Perks"][0]["PurchasedDate"] = {{"Day", 3}, {"Month", 40}, {"Year", 2020}};
         },
         "Level.Player.Perks[0].PurchasedDate.Month"},
        {"a reserve of 2e9",
         [](json& d) {
             // The nested braces build an array holding one object. 2000000000 still fits in a
             // signed 32-bit integer, so a check for overflow alone would not refuse it.
             d["Level"]["Player"]["Reserves"] = {{{"CurrencyType", 0}, {"Value", 2000000000}}};
         },
         "Level.Player.Reserves[0].Value"},
    };
    const json played = json::parse(PlayedDocument());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so damages do not add up and the named field can
        // only come from this case.
        json doc = played;
        c.damage(doc);
        const std::string verdict = Verdict(doc.dump());
        // With position 0, rfind matches at the start of the text only, which makes the expected
        // field a prefix. That is how "Level.Countries[" accepts any index for the market that
        // appears twice.
        EXPECT_EQ(verdict.rfind(std::string("GameState.") + c.field, 0), 0u) << verdict;
        EXPECT_EQ(verdict.find('\n'), std::string::npos);
    }
}

TEST(SaveCheck, AnOlderSaveWithAMarketForTheUnionPasses) {
    json doc = json::parse(PlayedDocument());
    // The extra market is a copy of the first with another id. Without the new id it would be the
    // "market twice" case, which is refused.
    json eu = doc["Level"]["Countries"][0];
    eu["CountryId"] = static_cast<int>(CountryId::EU);
    doc["Level"]["Countries"].push_back(eu);
    EXPECT_EQ(Verdict(doc.dump()), "");
}

TEST(SaveCheck, ALevelThatIsNotResumedIsNotInTheWay) {
    json doc = json::parse(PlayedDocument());
    // The same month 0 is refused in the table of damages above; this flag alone makes the
    // difference for Check.
    doc["ResumeGame"] = false;
    doc["Level"]["CurrentDate"]["Month"] = 0;
    EXPECT_EQ(Verdict(doc.dump()), "") << "a new game replaces this level; the rest of the progress stays";
    auto state = SaveDocument::Read(doc.dump());
    ASSERT_TRUE(state);
    // CheckPlayable judges the level whatever ResumeGame says, so passing Check is not enough to
    // run a state.
    EXPECT_NE(SaveCheck::CheckPlayable(*state, *Fixture()), "") << "but it cannot be run";
}

TEST(SaveCheck, LogsAreTrimmedToWhatTheGameKeeps) {
    json doc = json::parse(PlayedDocument());
    auto& days = doc["Level"]["DayLogs"];
    ASSERT_FALSE(days.empty());
    // Taken by value, because the insertions below move the elements of the array and a reference
    // to the last one would dangle. The padding goes in at the front, so the entries to be dropped
    // are the oldest.
    const json newest = days.back();
    while (days.size() < 500) days.insert(days.begin(), days.front());
    auto& months = doc["Level"]["MonthLogs"];
    ASSERT_FALSE(months.empty());
    while (months.size() < 60) months.insert(months.begin(), months.front());
    auto state = SaveDocument::Read(doc.dump());
    ASSERT_TRUE(state);
    // The sizes are compared only after both Read and Check have had the state.
    EXPECT_EQ(SaveCheck::Check(*state, *Fixture()), "");
    EXPECT_EQ(state->Level->DayLogs.size(), LevelState::MAX_DAY_LOGS);
    EXPECT_EQ(state->Level->MonthLogs.size(), LevelState::MAX_MONTH_LOGS);
    EXPECT_EQ(state->Level->DayLogs.back().Date.Day, newest["Date"]["Day"].get<int>()) << "the newest are kept";
}

TEST(SaveCheck, AnOversizedTextIsNotParsed) {
    std::string huge = PlayedDocument();
    // The padding alone is MAX_BYTES long, so the text is over the limit whatever the size of the
    // played document. It goes in before the last character, the closing brace, to keep the JSON
    // well formed and leave the size as the reason for refusal.
    huge.insert(huge.size() - 1, ",\"Padding\":\"" + std::string(SaveDocument::MAX_BYTES, 'x') + "\"");
    std::string why;
    EXPECT_FALSE(SaveDocument::Read(huge, &why));
    EXPECT_NE(why.find("bytes"), std::string::npos) << why;
}

namespace {
// Gives each test a folder and a settings file of its own and points the process-wide data folder
// and settings store at them. Start may be called repeatedly within a test; what carries over
// between calls is what lies on disk.
class SaveCheckAtStart : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing_support::OwnTempPath(
            "mg-check-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left, since an old settings file would be
        // loaded as a saved game.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetDataDir(dir.string());
        settingsPath = (dir / "settings.json").string();
        engine::SettingsStore::SetMain(engine::SettingsStore(settingsPath));
        GameManager::ResetInstance();
    }
    void TearDown() override {
        // The manager instance goes first, while the store and the data folder still point at the
        // test's folder; the folder itself is deleted last.
        GameManager::ResetInstance();
        engine::SettingsStore::SetMain(engine::SettingsStore());
        engine::Paths::SetDataDir("");
        std::filesystem::remove_all(dir);
    }
    // Starts the game as the launcher does, from the settings file on disk.
    std::unique_ptr<GameManager> Start() {
        // A new store object forgets the values held in memory, so the game that starts can only
        // come from what Load finds on disk.
        engine::SettingsStore::SetMain(engine::SettingsStore(settingsPath));
        engine::SettingsStore::Main().Load();
        auto gm = std::make_unique<GameManager>();
        gm->SetContent(Fixture());
        gm->Init(nullptr);
        return gm;
    }
    std::filesystem::path dir;
    std::string settingsPath;
};
}  // namespace

// The settings file stays valid JSON but one byte of the saved game inside it is damaged: the
// last good copy is used, and the next save does not overwrite it with a new game.
TEST_F(SaveCheckAtStart, ADamagedGameIsKeptAsideAndTheLastGoodCopyRestored) {
    const std::string played = PlayedDocument();
    {
        // This save leaves a good copy of the document behind as well as the settings file, and
        // the restore below depends on it.
        auto& store = engine::SettingsStore::Main();
        store.SetString("GameState", played);
        ASSERT_TRUE(store.Save());
    }
    const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages = {
        {"one byte",
         [](std::string t) {
             // The match begins at the quote, so offset 2 is the first "e" and the key becomes
             // "LXvel". The text is still valid JSON, but it no longer has a Level.
             t[t.find("\"Level\":{") + 2] = 'X';
             return t;
         }},
        {"cut short", [](std::string t) { return t.substr(0, t.size() / 2); }},
        {"sound JSON, impossible month",
         [](std::string t) {
             // This text parses without trouble, so only the check of its values can refuse it.
             json d = json::parse(t);
             d["Level"]["CurrentDate"]["Month"] = 0;
             return d.dump();
         }},
    };
    // The rounds share one folder. The second and third rely on the good copy that is still there
    // after the SaveData of the round before.
    for (auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        {
            // Damage the main file's copy only, as a bad sector or a stray write would.
            engine::SettingsStore raw(settingsPath);
            ASSERT_TRUE(raw.Load());
            json file = json::parse(*engine::ReadTextFile(settingsPath));
            // The game sits in the settings file as a string of JSON text, so damage within it
            // leaves the file around it valid. Damage is applied to the original document, not to
            // the previous round's result.
            file["GameState"] = damage(played);
            std::ofstream(settingsPath, std::ios::binary | std::ios::trunc) << file.dump();
        }
        // Must exist before Start, because the restore is logged while the game starts.
        engine::LogCapture log;
        auto gm = Start();
        EXPECT_TRUE(gm->GameState().ResumeGame);
        ASSERT_TRUE(gm->GameState().Level && gm->GameState().Level->Player);
        EXPECT_EQ(gm->GameState().Level->DaysFromStart, 40);
        EXPECT_FALSE(gm->DamagedCopy().empty());
        EXPECT_TRUE(log.Contains("restored from the last good copy"));
        // Saving is the risky moment: had a new game been started instead, this would put it over
        // the good copy. The backup is therefore read back and must still hold day 40.
        gm->SaveData();
        auto backup = engine::SettingsStore::Main().BackupString("GameState");
        ASSERT_TRUE(backup);
        auto kept = SaveDocument::Read(*backup);
        ASSERT_TRUE(kept && kept->Level);
        EXPECT_EQ(kept->Level->DaysFromStart, 40) << "the good copy was overwritten";
        GameManager::ResetInstance();
    }
}

TEST_F(SaveCheckAtStart, WithNoGoodCopyANewGameStateStartsAndTheDocumentIsKept) {
    json doc = json::parse(PlayedDocument());
    doc["Level"]["Enemies"] = json::array();
    engine::SettingsStore::Main().SetString("GameState", doc.dump());
    // Written directly, so the last good copy holds the same refused document.
    ASSERT_TRUE(engine::SettingsStore::Main().Save());
    engine::LogCapture log;
    auto gm = Start();
    EXPECT_FALSE(gm->GameState().ResumeGame);
    EXPECT_TRUE(log.Contains("GameState.Level.Enemies"));
    EXPECT_TRUE(log.Contains("A new game state was started"));
    // DamagedCopy is the path of a file, not the text. The refused document is kept in it byte for
    // byte, so it is compared with the exact dump.
    auto kept = engine::ReadTextFile(gm->DamagedCopy());
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, doc.dump());
}

// A game that ended (the player or a rival holds the whole world market) is not resumed again,
// even when its document still says so, so it cannot end and be reported a second time.
TEST_F(SaveCheckAtStart, AFinishedGameIsNotResumed) {
    json doc = json::parse(PlayedDocument());
    doc["ResumeGame"] = true;
    doc["Level"]["Player"]["GlobalMarketShare"] = 1.0;
    // Games are decided only after the grace days.
    doc["Level"]["DaysFromStart"] = GRACE_DAYS;
    engine::SettingsStore::Main().SetString("GameState", doc.dump());
    ASSERT_TRUE(engine::SettingsStore::Main().Save());
    auto gm = Start();
    // The document is not refused: its level is kept and only the flag to resume is cleared.
    EXPECT_FALSE(gm->GameState().ResumeGame);
    ASSERT_TRUE(gm->GameState().Level);
    EXPECT_EQ(gm->GameState().Level->DaysFromStart, GRACE_DAYS) << "the finished game stays in the progress";
}
