#include "core/Economy.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Economy, CorporateTaxBranches) {
    struct Case {
        float c;
        float pf, u, ib;  // expected after
    };
    // For a rate of 0.19 this is 0.81 / 150 = 0.0054, which is added to production and taken from
    // unemployment.
    const float g = (1.0f - 0.19f) / 150.0f;
    // At 0.36 production falls by 0.012 to 9.988, unemployment rises by 0.009 and the inflation
    // bonus drops by 0.0003. At 0.2 only unemployment moves, by 0.001. The step from 0.2 to 0.19
    // crosses into the low-tax branch.
    const Case cases[] = {
        {0.36f, 10.0f - 0.36f / 30.0f, 0.1f + 0.36f / 40.0f, -0.36f / 1200.0f},
        {0.2f, 10.0f, 0.1f + 0.2f / 200.0f, 0.0f},
        {0.19f, 10.0f + g, 0.1f - g, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        UserState u;
        u.ProductionFactor = 10.0f;
        u.Unemployment = 0.1f;
        u.CorporateTaxRate = c.c;
        u.IndividualTaxRate = 0.3f;  // changes nothing
        CountryState home(CountryId::US, 100.0f, {});
        Economy::CalcTax(u, &home);
        // Uses the production factor from before the tax changed it: 0.36 * 10 * 2 = 7.2, where
        // 9.988 would give about 7.191.
        EXPECT_FLOAT_EQ(u.TB, c.c * 10.0f * 2.0f);
        EXPECT_FLOAT_EQ(u.ProductionFactor, c.pf);
        EXPECT_FLOAT_EQ(u.Unemployment, c.u);
        EXPECT_FLOAT_EQ(u.InflationBonus, c.ib);
        EXPECT_FLOAT_EQ(home.Wealth, 100.0f);
    }
}

TEST(Economy, IndividualTaxBranchesAndTaxIncome) {
    struct Case {
        float i;
        float wealth, u, ib;
    };
    // The term 0.25f / 200.0f is the corporate rate's own effect, present in every row. At 0.75
    // wealth falls to 99.925 and the bonus drops, but at 0.76 both stay put and unemployment takes
    // an extra 0.0095 instead. A rate of 0.25 has no effect of its own, and 0.2 raises wealth
    // slightly.
    const Case cases[] = {
        {0.75f, 100.0f - 0.075f, 0.1f + 0.25f / 200.0f, -0.75f / 1200.0f},
        {0.76f, 100.0f, 0.1f + 0.25f / 200.0f + 0.76f / 80.0f, 0.0f},
        {0.25f, 100.0f, 0.1f + 0.25f / 200.0f, 0.0f},
        {0.2f, 100.004f, 0.1f + 0.25f / 200.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i);
        UserState u;
        u.Unemployment = 0.1f;
        u.CorporateTaxRate = 0.25f;
        u.IndividualTaxRate = c.i;
        CountryState home(CountryId::US, 100.0f, {});
        Economy::CalcTax(u, &home);
        EXPECT_FLOAT_EQ(home.Wealth, c.wealth);
        EXPECT_FLOAT_EQ(u.Unemployment, c.u);
        EXPECT_FLOAT_EQ(u.InflationBonus, c.ib);
    }
    UserState u;
    u.Unemployment = 0.1f;
    u.IndividualTaxRate = 0.2f;
    u.CorporateTaxRate = 0.25f;
    CountryState home(CountryId::US, 100.0f, {});
    Economy::CalcTax(u, &home);
    // Matches 0.2 * (1 - 0.1) * 100 with the unemployment and wealth from before the call; the
    // adjusted values would miss 18.
    EXPECT_FLOAT_EQ(u.TP, 18.0f);
}

TEST(Economy, BreadthFactorSteps) {
    const std::pair<int, float> cases[] = {{0, 1.0f},  {14, 1.0f}, {15, 0.9f}, {19, 0.9f}, {20, 0.8f}, {25, 0.7f},
                                           {30, 0.6f}, {35, 0.5f}, {39, 0.5f}, {40, 0.4f}, {44, 0.4f}, {45, 1.0f}};
    for (auto [n, b] : cases) EXPECT_FLOAT_EQ(Economy::BreadthFactor(n), b) << n;
}

TEST(Economy, IncomeCountsExportImportAndBreadth) {
    // A competitor based in country 0 with a share in every one of n markets.
    for (int n : {44, 45}) {
        SCOPED_TRACE(n);
        std::vector<CountryState> countries;
        for (int i = 0; i < 45; ++i)
            countries.emplace_back(static_cast<CountryId>(i), 10.0f,
                                   std::vector<CountryId>{CountryId::US, CountryId::JP});
        for (int i = 0; i < n; ++i) countries[static_cast<size_t>(i)].MarketShare[0].Rate = 0.5f;
        UserState u;
        u.CountryId = CountryId::US;
        u.K = 1.0f;
        u.ProductionFactor = 35.0f;
        u.TB = 1.0f;
        u.TP = 2.0f;
        u.Budjet = 100.0f;
        Economy::CalcIncome(u, countries);
        EXPECT_FLOAT_EQ(u.Import, 5.0f);
        const float exportValue = static_cast<float>(n - 1) * 5.0f;
        EXPECT_FLOAT_EQ(u.Export, exportValue);
        const float b = n == 45 ? 1.0f : 0.4f;
        EXPECT_FLOAT_EQ(u.TradeIncome, b * (exportValue - 5.0f));
        EXPECT_FLOAT_EQ(u.Budjet, 100.0f + 3.0f + u.TradeIncome);
    }
    // More import than export gives no trade income, never a negative one.
    std::vector<CountryState> countries{CountryState(CountryId::US, 100.0f, {CountryId::US})};
    UserState u;
    u.CountryId = CountryId::US;
    u.K = 1.0f;
    u.ProductionFactor = 10.0f;
    Economy::CalcIncome(u, countries);
    EXPECT_FLOAT_EQ(u.Import, 100.0f);
    EXPECT_EQ(u.TradeIncome, 0.0f);
}

TEST(Economy, InflationUpdates) {
    UserState u;
    u.InflationCalculated = 0.05f;
    u.InflationBonus = 0.01f;
    u.KeyRate = 0.1f;
    Economy::CalcInflation(u, 0.5f, 1.0f, 0.06f);
    EXPECT_NEAR(u.InflationCalculated, 0.04f, 1e-7f);
    EXPECT_FLOAT_EQ(u.InflationBonus, 0.005f);  // the standing push fades by half at every update

    UserState d;
    d.InflationCalculated = -0.03f;
    d.KeyRate = 0.06f;
    d.ProductionFactor = 1.0f;
    d.Unemployment = 0.0001f;
    Economy::BiWeeklyInflationUpdate(d, 0.5f, 1.0f, 0.06f);
    EXPECT_FLOAT_EQ(d.ProductionFactor, 1.003f);
    EXPECT_FLOAT_EQ(d.Unemployment, 0.0001f - 0.0005f);  // may go below 0 here

    // Deflation stops at its floor: it neither feeds production without end nor shows as a
    // figure no economy has, however far the key rate pushes.
    UserState deep;
    deep.InflationCalculated = -0.03f;
    deep.KeyRate = 1.0f;
    deep.ProductionFactor = 1.0f;
    for (int i = 0; i < 100; ++i) Economy::BiWeeklyInflationUpdate(deep, 0.5f, 1.0f, 0.06f);
    EXPECT_FLOAT_EQ(deep.CurrentInflation(), INFLATION_MIN);
    EXPECT_GE(deep.InflationCalculated, INFLATION_MIN - 0.5f * 0.94f) << "the computed part stays bounded too";
    EXPECT_NEAR(deep.ProductionFactor, 1.0f + 100 * -INFLATION_MIN * 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(CappedInflation(-955.0f, 0.0f), INFLATION_MIN);
    EXPECT_FLOAT_EQ(CappedInflation(1.5f, 0.8f), INFLATION_MAX);

    // A push larger than the key rate can offset no longer holds inflation at the cap for good:
    // it fades, and the top of the key-rate slider brings inflation back within months.
    UserState hot;
    hot.InflationCalculated = 1.8f;
    hot.InflationBonus = 0.6f;
    hot.KeyRate = 0.5f;
    int updates = 0;
    while (hot.CurrentInflation() > 0.1f && updates < 100) {
        Economy::BiWeeklyInflationUpdate(hot, 0.35f, 1.0f, 0.1f);
        ++updates;
    }
    EXPECT_LE(updates, 18) << "within about eight months";

    UserState w;
    w.InflationCalculated = 0.3f;
    w.KeyRate = 0.4f;
    w.ProductionFactor = 1.0f;
    w.Unemployment = 0.99f;
    Economy::WeeklyProductionAndKeyRate(w);
    EXPECT_FLOAT_EQ(w.ProductionFactor, 1.0f - 0.001f - 0.02f);
    EXPECT_FLOAT_EQ(w.Unemployment, 1.0f);

    UserState drift;
    drift.InflationCalculated = 0.21f;
    drift.PI = 0.003f;
    Economy::DailyDrift(drift);
    EXPECT_FLOAT_EQ(drift.Unemployment, 0.001f);
    EXPECT_EQ(drift.PI, 0.0f);
}

// The trend the screens show is the change the next update makes, with its sign, also where the
// cap holds inflation.
TEST(Economy, InflationTrendIsTheNextUpdatesChange) {
    struct Case {
        float calculated, bonus, keyRate, expected;
    };
    // A x B = 0.5, neutral key rate 0.06.
    const Case cases[] = {
        // clang-format off
        {0.05f, 0.01f, 0.10f, -0.015f},  // 0.06 -> 0.04 + 0.005
        {0.05f, 0.01f, 0.06f, 0.005f},   // at neutral the standing push is added again, and halves
        {0.00f, 0.00f, 0.06f, 0.00f},
        {1.90f, 0.30f, 0.06f, 0.00f},    // held at the cap
        {1.90f, 0.30f, 0.46f, -0.05f},   // 2 - 0.2 + 0.15
        {1.90f, 0.30f, 0.86f, -0.25f},   // 2 - 0.4 + 0.15
        {-0.50f, 0.00f, 0.06f, 0.00f},   // held at the floor
        // clang-format on
    };
    for (const Case& c : cases) {
        UserState u;
        u.InflationCalculated = c.calculated;
        u.InflationBonus = c.bonus;
        u.KeyRate = c.keyRate;
        const float before = u.CurrentInflation();
        const float trend = Economy::InflationTrend(u, 0.5f, 1.0f, 0.06f);
        Economy::BiWeeklyInflationUpdate(u, 0.5f, 1.0f, 0.06f);
        EXPECT_NEAR(trend, u.CurrentInflation() - before, 1e-6f) << c.calculated << " " << c.keyRate;
        EXPECT_NEAR(trend, c.expected, 1e-6f) << c.calculated << " " << c.keyRate;
    }
}

TEST(Economy, DayEndAdjustments) {
    PlayerState p;
    p.InflationCalculated = 1.8f;
    p.ProductionFactor = 0.02f;
    std::vector<std::shared_ptr<EnemyState>> enemies;
    for (float share : {0.5f, 0.8f, 0.9f}) {
        // Shared pointers let the adjustments made through the vector be read back here.
        auto e = std::make_shared<EnemyState>();
        e->GlobalMarketShare = share;
        e->QC = 1.0f;
        e->Price = 100.0f;
        enemies.push_back(e);
    }
    enemies[1]->IsAlive = false;  // dead rivals are pushed too
    Economy::DayEndAdjustments(p, enemies);
    // Compared exactly, since production must stop at zero and not go negative.
    EXPECT_EQ(p.ProductionFactor, 0.0f);
    EXPECT_FLOAT_EQ(enemies[1]->QC, 1.01f);
    EXPECT_FLOAT_EQ(enemies[1]->Price, 99.0f);
    EXPECT_FLOAT_EQ(enemies[2]->QC, 1.0f);  // only the first leading rival
    // Now the player leads, and the push goes the other way: 100 * 1.01 = 101 and 1 * 0.99 = 0.99.
    // Rival 0 shows this without interference because the first call left it unchanged.
    p.GlobalMarketShare = 0.95f;
    Economy::DayEndAdjustments(p, enemies);
    EXPECT_FLOAT_EQ(enemies[0]->Price, 101.0f);
    EXPECT_FLOAT_EQ(enemies[0]->QC, 0.99f);
}
