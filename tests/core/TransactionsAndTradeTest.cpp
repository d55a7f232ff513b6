#include "rules/Sanctions.h"
#include "support/LevelFixture.h"

#include <cmath>

using namespace core;

namespace {

// The fixture level: rivals RU (Roubles), KZ (Tenges), FR (Euros), the player in US.
class TransactionsTest : public testing_support::LevelFixture {
public:
    void DayLogs(int days, std::vector<CurrencyType> purchases, std::vector<CurrencyType> sales = {}) {
        for (int i = 0; i < days; ++i) {
            LogData log;
            log.Player.CurrencyPurchasing = purchases;
            log.Player.CurrencySales = sales;
            level.DayLogs.push_back(log);
        }
    }
};

TEST_F(TransactionsTest, PurchasesMoveThePlayersAndTheIssuersInflation) {
    player->QC = 4.0f;
    Enemy(0).QC = 3.0f;  // three quarters of the player's: base 0.25
    Enemy(2).QC = 3.0f;
    // The first purchase of a game: nothing in the logs, nothing changes.
    ApplyTransactionEffects(*content, level, true, CurrencyType::Roubles);
    EXPECT_FLOAT_EQ(player->InflationBonus, 0.0f);
    EXPECT_FLOAT_EQ(Enemy(0).InflationBonus, 0.0f);

    DayLogs(3, {CurrencyType::Roubles});
    DayLogs(5, {});  // the last 7 logs hold two of the three purchases
    ASSERT_EQ(level.GetTransactionsCount(true, 7, static_cast<int>(CurrencyType::Roubles)), 2);
    ApplyTransactionEffects(*content, level, true, CurrencyType::Roubles);
    EXPECT_NEAR(player->InflationBonus, 1.73f * 2 * 0.01f, 1e-6f);
    EXPECT_NEAR(Enemy(0).InflationBonus, (2.0f / -3.0f) * 0.0625f * 0.01f, 1e-7f);
    EXPECT_FLOAT_EQ(Enemy(1).InflationBonus, 0.0f) << "another currency";
    EXPECT_FLOAT_EQ(Enemy(2).InflationBonus, 0.0f) << "another currency";

    // A rival at least as good as the player: base 1.1 (just below 0 it would be 1.1 too, far
    // below 1.05); a sale raises the issuer's inflation.
    level.DayLogs.clear();
    DayLogs(3, {}, {CurrencyType::Euros});
    Enemy(2).QC = 4.0f;
    const float playerBefore = player->InflationBonus;
    ApplyTransactionEffects(*content, level, false, CurrencyType::Euros);
    EXPECT_NEAR(player->InflationBonus - playerBefore, -1.0f * 3 * 0.01f, 1e-6f);
    EXPECT_NEAR(Enemy(2).InflationBonus, std::pow(1.1f, 3.0f) * 3 * 0.01f, 1e-6f);
    Enemy(2).QC = 8.0f;
    Enemy(2).InflationBonus = 0.0f;
    ApplyTransactionEffects(*content, level, false, CurrencyType::Euros);
    EXPECT_NEAR(Enemy(2).InflationBonus, std::pow(1.05f, 3.0f) * 3 * 0.01f, 1e-6f);

    // A player without quality gives no number to divide by; the game goes on with 1.05.
    player->QC = 0.0f;
    Enemy(2).InflationBonus = 0.0f;
    ApplyTransactionEffects(*content, level, false, CurrencyType::Euros);
    EXPECT_TRUE(std::isfinite(Enemy(2).InflationBonus));
}

TEST_F(TransactionsTest, MonthlyEffectsOfManyTransactions) {
    DayLogs(8, {}, {CurrencyType::Euros});
    DayLogs(1, {CurrencyType::Euros, CurrencyType::Yens, CurrencyType::Yens, CurrencyType::Yens, CurrencyType::Yens,
                CurrencyType::Yens, CurrencyType::Yens});
    for (auto& e : level.Enemies) e->ProductionFactor = 0.03f;
    Enemy(0).ProductionFactor = 10.0f;
    Enemy(1).IsAlive = false;
    ApplyMonthlyTransactionEffects(level);
    EXPECT_NEAR(player->InflationBonus, 0.01f, 1e-6f);   // 7 purchases
    EXPECT_NEAR(Enemy(0).InflationBonus, 0.06f, 1e-6f);  // 8 sales
    EXPECT_NEAR(Enemy(0).ProductionFactor, 9.96f, 1e-5f);
    EXPECT_NEAR(Enemy(1).InflationBonus, 0.06f, 1e-6f) << "dead rivals too";
    EXPECT_FLOAT_EQ(Enemy(2).ProductionFactor, 0.0f) << "never below 0";
}

TEST_F(TransactionsTest, TradeButton) {
    CountryState& home = *level.FindCountry(CountryId::US);
    CountryState& ru = *level.FindCountry(CountryId::RU);
    CountryState& ch = *level.FindCountry(CountryId::CH);
    CountryState& kz = *level.FindCountry(CountryId::KZ);
    EXPECT_FALSE(CanShowTradeButton(level, home));
    EXPECT_TRUE(CanShowTradeButton(level, ch));
    ch.FindShare(CountryId::US)->Rate = 0.01f;
    EXPECT_FALSE(CanShowTradeButton(level, ch)) << "the player already sells there";
    player->TradeAgreements = {CountryId::KZ};
    EXPECT_FALSE(CanShowTradeButton(level, kz));
    ru.AddTradeEmbargo(CountryId::US, 1.0f);
    EXPECT_FALSE(CanShowTradeButton(level, ru)) << "shut to the player";
    // Once the player restricts imports from it, the button asks to lift the restrictions.
    home.AddTradeEmbargo(CountryId::RU, 0.1f);
    EXPECT_TRUE(CanShowTradeButton(level, ru));
    ru.ImportIsLocked = true;
    EXPECT_FALSE(CanShowTradeButton(level, ru));
}

}  // namespace
