/*
 * Fixes the JSON format of a saved game and how forgiving the reader is. Most cases build a state,
 * write it to text and read it back; the format case also parses the text on its own to check key
 * names, their order and number kinds. Unknown and missing keys are tolerated, while a value of
 * the wrong kind or out of range makes the reader refuse the whole document with a null result and
 * an error text. Since the checks compare exact names and numbers, renaming a field or renumbering
 * an enum here means breaking existing saves.
 */
#include "state/SaveDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>

using namespace core;

namespace {
// A refused text records a failure with the reader's message but does not stop the test, so the
// caller then receives null.
std::shared_ptr<GameState> RoundTrip(const GameState& s) {
    std::string error;
    auto back = SaveDocument::Read(SaveDocument::Write(s), &error);
    EXPECT_TRUE(back) << error;
    return back;
}
}  // namespace

// Nothing is assigned to the state, yet Level, its Player, CurrentDate and StartStateLog all come
// back as objects and not as null. An unset date reads as 0, 0, 0.
TEST(SaveDocument, DefaultStateReadsBackWithDefaultsAndARecordForEveryField) {
    GameState s;
    auto back = RoundTrip(s);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->IsFirstLaunch);
    EXPECT_TRUE(back->MusicIsOn);
    EXPECT_TRUE(back->SoundIsOn);
    EXPECT_FALSE(back->FirstGameCompleted || back->IsFirstVictory || back->RatedTheGame || back->ResumeGame ||
                 back->RestartGame);
    EXPECT_EQ(back->CurrentLanguageIndex, 0);
    EXPECT_TRUE(back->CompletedTutorials.empty());
    EXPECT_TRUE(back->Fractions.empty());
    ASSERT_TRUE(back->Level);
    EXPECT_TRUE(back->Level->Enemies.empty() && back->Level->Countries.empty() && back->Level->DayLogs.empty() &&
                back->Level->News.empty());
    ASSERT_TRUE(back->Level->Player);
    ASSERT_TRUE(back->Level->CurrentDate);
    EXPECT_EQ(*back->Level->CurrentDate, DateEntry(0, 0, 0));
    ASSERT_TRUE(back->Level->StartStateLog);
    EXPECT_EQ(back->Level->StartStateLog->Date.Day, 0);
}

TEST(SaveDocument, KeysOrderAndTypesFollowTheDeclaredRecords) {
    GameState s;
    s.CompletedTutorials = {0, 2};
    // Lists are given at least one element so that the key checks below have a record to look
    // into.
    s.Fractions.push_back({FractionId::JP, {{IndustryId::Cars}}});
    auto level = std::make_shared<LevelState>();
    level->FractionId = FractionId::JP;
    level->IndustryId = IndustryId::Consoles;
    level->Player = std::make_shared<PlayerState>();
    level->Player->CountryId = CountryId::JP;
    // 0.1 has no exact binary form, which makes it a good probe for how floats are printed.
    level->Player->Budjet = 0.1f;
    level->Player->Perks.emplace_back(5, 100.0f);
    level->Player->CurrencySales = {CurrencyType::Euros};
    // Too large for 32 bits, so it shows that this field is written and read as a 64-bit integer.
    level->Player->AllTimeIncome = 5000000000LL;
    auto enemy = std::make_shared<EnemyState>();
    enemy->CountryId = CountryId::KR;
    enemy->Type = EnemyType::Shark;
    level->Enemies.push_back(enemy);
    level->Countries.emplace_back(CountryId::KR, 2.5f, std::vector<CountryId>{CountryId::KR, CountryId::JP});
    level->Countries[0].AddTradeEmbargo(CountryId::JP, 0.1f);
    // Set on purpose although it is not saved: the key list must not contain it, and it must come
    // back false.
    level->Countries[0].ImportIsLocked = true;
    level->CurrentDate = std::make_shared<DateEntry>(3, 4, 2031);
    // MakeLog takes a snapshot, so the player and enemies have to be filled in before this call.
    level->DayLogs.push_back(level->MakeLog(DateEntry(2, 4, 2031)));
    s.Level = level;

    std::string text = SaveDocument::Write(s);
    // The ordered variant keeps keys as they appear in the text. The plain json type sorts them by
    // name and would hide a change of order.
    auto doc = nlohmann::ordered_json::parse(text);
    auto keys = [](const nlohmann::ordered_json& o) {
        std::vector<std::string> k;
        for (auto it = o.begin(); it != o.end(); ++it) k.push_back(it.key());
        return k;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(keys(doc),
              (V{"IsFirstLaunch", "FirstGameCompleted", "IsFirstVictory", "RatedTheGame", "ResumeGame", "RestartGame",
                 "MusicIsOn", "SoundIsOn", "CurrentLanguageIndex", "CompletedTutorials", "Fractions", "Level"}));
    EXPECT_EQ(keys(doc["Level"]), (V{"FractionId", "IndustryId", "Player", "Enemies", "News", "ExcludedNews",
                                     "Countries", "PereodicityEffectsNews", "CurrentDate", "DaysFromStart",
                                     "SecondsFromStart", "StartStateLog", "DayLogs", "MonthLogs"}));
    // Fields common to the player and the enemies. They are written first, and each kind then
    // appends its own: eight for the player, Type for an enemy.
    const V user{"CountryId",
                 "CountryColor",
                 "IsAlive",
                 "Budjet",
                 "QC",
                 "Price",
                 "Unemployment",
                 "InflationCalculated",
                 "InflationBonus",
                 "CorporateTaxRate",
                 "IndividualTaxRate",
                 "KeyRate",
                 "ProductionFactor",
                 "TB",
                 "TP",
                 "TradeIncome",
                 "Export",
                 "Import",
                 "K",
                 "GlobalMarketShare",
                 "PI",
                 "Perks",
                 "LastPurchasedPerk"};
    V player = user;
    for (const char* k : {"CurrencyPurchasing", "CurrencySales", "QCMin", "Reserves", "TradeAgreements",
                          "FreezeOfAssets", "FundingBun", "AllTimeIncome"})
        player.push_back(k);
    V enemyKeys = user;
    enemyKeys.push_back("Type");
    EXPECT_EQ(keys(doc["Level"]["Player"]), player);
    EXPECT_EQ(keys(doc["Level"]["Enemies"][0]), enemyKeys);
    EXPECT_EQ(keys(doc["Level"]["Player"]["Perks"][0]), (V{"PerkId", "InitialPrice", "State", "PurchasedDate"}));
    EXPECT_EQ(keys(doc["Level"]["Countries"][0]),
              (V{"CountryId", "Wealth", "MarketShare", "TradeEmbargo", "WasConquered"}));
    EXPECT_EQ(keys(doc["Level"]["Countries"][0]["MarketShare"][0]),
              (V{"CountryId", "Rate", "MaxRateAllTime", "DecreaseRateMode"}));
    EXPECT_EQ(keys(doc["Level"]["Player"]["CountryColor"]), (V{"R", "G", "B", "A"}));
    // A log record is the user record without CountryColor, IsAlive, Perks and LastPurchasedPerk.
    // Only the player's log adds the two currency lists.
    const V log{"CountryId",
                "Budjet",
                "QC",
                "Price",
                "Unemployment",
                "InflationCalculated",
                "InflationBonus",
                "CorporateTaxRate",
                "IndividualTaxRate",
                "KeyRate",
                "ProductionFactor",
                "TB",
                "TP",
                "TradeIncome",
                "Export",
                "Import",
                "K",
                "GlobalMarketShare",
                "PI"};
    V playerLog = log;
    playerLog.push_back("CurrencyPurchasing");
    playerLog.push_back("CurrencySales");
    auto& dayLog = doc["Level"]["DayLogs"][0];
    EXPECT_EQ(keys(dayLog), (V{"Date", "Player", "Enemies"}));
    EXPECT_EQ(keys(dayLog["Player"]), playerLog);
    EXPECT_EQ(keys(dayLog["Enemies"][0]), log);
    // An unset start log is a record of defaults, with the player log's fields.
    EXPECT_EQ(keys(doc["Level"]["StartStateLog"]["Player"]), playerLog);

    EXPECT_TRUE(doc["Level"]["Enemies"][0]["Type"].is_number_integer());
    // Enums are saved as plain numbers, so Shark is 7 in every save. Inserting a value ahead of it
    // would silently change what old files mean.
    EXPECT_EQ(doc["Level"]["Enemies"][0]["Type"], 7);
    EXPECT_EQ(doc["Level"]["IndustryId"], 7);
    EXPECT_TRUE(doc["Level"]["Player"]["AllTimeIncome"].is_number_integer());
    EXPECT_EQ(doc["Level"]["Player"]["AllTimeIncome"].get<long long>(), 5000000000LL);
    // A perk that was never bought still writes a full date record, filled with zeros.
    EXPECT_EQ(doc["Level"]["Player"]["Perks"][0]["PurchasedDate"]["Day"], 0);
    // The float must be printed in its own shortest form. Widened to double first, it would appear
    // as 0.10000000149011612.
    EXPECT_NE(text.find("\"Budjet\":0.1,"), std::string::npos);
    EXPECT_EQ(dayLog["Player"]["CurrencySales"], nlohmann::ordered_json::array({3}));

    auto back = RoundTrip(s);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Level->Countries[0].ImportIsLocked);
    EXPECT_EQ(back->Level->Player->AllTimeIncome, 5000000000LL);
    EXPECT_EQ(back->Level->Enemies[0]->Type, EnemyType::Shark);
    EXPECT_FLOAT_EQ(back->Level->Countries[0].FindEmbargo(CountryId::JP)->Rate, 0.1f);
    // Writing what was read gives the same text again, so repeated saving does not drift. The lost
    // import lock does not disturb this, as it is not in the text.
    EXPECT_EQ(SaveDocument::Write(*back), text);
}

TEST(SaveDocument, ConqueredFlagIsKeptAndLockIsNot) {
    GameState s;
    s.Level = std::make_shared<LevelState>();
    s.Level->Countries.emplace_back(CountryId::FR, 1.0f, std::vector<CountryId>{CountryId::US});
    // Both flags are set to true, so a false after reading can only mean that the flag was not
    // carried over.
    s.Level->Countries[0].WasConquered = true;
    s.Level->Countries[0].ImportIsLocked = true;
    auto back = RoundTrip(s);
    EXPECT_TRUE(back->Level->Countries[0].WasConquered);
    EXPECT_FALSE(back->Level->Countries[0].ImportIsLocked);
}

TEST(SaveDocument, EveryFiniteFloatReadsBackBitForBit) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 gen(12345);
    GameState s;
    s.Level = std::make_shared<LevelState>();
    s.Level->Countries.emplace_back(CountryId::FR, 1.0f, std::vector<CountryId>{});
    std::vector<float> values;
    // Edge values first: the smallest subnormal, the smallest normal and the largest float,
    // negative zero, and 16777217, which a float cannot hold and rounds to 16777216.
    for (float special : {0.1f, 1.0f / 3.0f, 1e-45f, 1.17549435e-38f, 3.4028235e38f, -0.0f, 16777217.0f, 0.99f})
        values.push_back(special);
    while (values.size() < 20000) {
        // Random bit patterns reach all exponents, from tiny to huge, where a uniform range would
        // give mostly large numbers. Patterns that are NaN or infinity are skipped, as JSON has no
        // number for them.
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float v : values) s.Level->Countries[0].MarketShare.emplace_back(CountryId::US, v);
    auto back = RoundTrip(s);
    ASSERT_TRUE(back);
    auto& shares = back->Level->Countries[0].MarketShare;
    ASSERT_EQ(shares.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Bits are compared because -0.0 == 0.0 is true and would hide a lost sign. A mismatch is
        // recorded without ending the loop, so all bad values get listed.
        if (std::bit_cast<std::uint32_t>(shares[i].Rate) != std::bit_cast<std::uint32_t>(values[i]))
            ADD_FAILURE() << "float " << values[i] << " came back as " << shares[i].Rate;
    }
}

// NaN and infinity have no JSON form, and printing them as they are would make the save
// unreadable. NaN comes back as 0; for infinity the test asks only that the document can be read.
TEST(SaveDocument, NonFiniteFloatsStillGiveAReadableDocument) {
    GameState s;
    s.Level = std::make_shared<LevelState>();
    s.Level->Player = std::make_shared<PlayerState>();
    s.Level->Player->Budjet = NAN;
    s.Level->Player->QC = INFINITY;
    auto back = RoundTrip(s);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Level->Player->Budjet, 0.0f);
}

// Unknown keys appear at the top level and inside Player, and neither disturbs its neighbours.
// SoundIsOn and IsAlive are absent and keep true, and the absent StartStateLog still becomes an
// object.
TEST(SaveDocument, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
    auto back = SaveDocument::Read(
        R"({"Future":{"x":[1,2]},"MusicIsOn":false,"Level":{"Player":{"Budjet":12.5,"Shiny":true},"DaysFromStart":4}})");
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->MusicIsOn);
    EXPECT_TRUE(back->SoundIsOn);
    EXPECT_FLOAT_EQ(back->Level->Player->Budjet, 12.5f);
    EXPECT_TRUE(back->Level->Player->IsAlive);
    EXPECT_EQ(back->Level->DaysFromStart, 4);
    ASSERT_TRUE(back->Level->StartStateLog);
}

TEST(SaveDocument, DamagedDocumentsAreRefused) {
    // The cases go from broken text and a wrong root to single bad values deep inside. A flag
    // given as 1 is not a bool, 3000000000 is above the 32-bit maximum of 2147483647, enemy type 8
    // lies just past Shark, 1e39 exceeds the largest float of about 3.4e38, and a currency must be
    // a number, not its name.
    const char* cases[] = {
        "",
        "{\"IsFirstLaunch\":true",
        "[]",
        "{\"IsFirstLaunch\":1}",
        "{\"CurrentLanguageIndex\":1.5}",
        "{\"CurrentLanguageIndex\":3000000000}",
        "{\"CompletedTutorials\":{}}",
        "{\"Level\":[]}",
        "{\"Level\":{\"Player\":{\"CountryId\":99}}}",
        "{\"Level\":{\"Enemies\":[{\"Type\":8}]}}",
        "{\"Level\":{\"Player\":{\"AllTimeIncome\":1e30}}}",
        "{\"Level\":{\"Player\":{\"Budjet\":\"many\"}}}",
        "{\"Level\":{\"Countries\":[{\"MarketShare\":[{\"Rate\":1e39}]}]}}",
        "{\"Level\":{\"DayLogs\":[{\"Player\":{\"CurrencySales\":[\"Euros\"]}}]}}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        // One bad field costs the whole document: the caller gets null and no partly filled state.
        EXPECT_EQ(SaveDocument::Read(text, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}
