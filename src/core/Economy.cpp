/*
 * Updates a competitor's taxes, trade, inflation, production and unemployment in separate steps,
 * each meant for its own rhythm in the calendar. The steps share no state except the UserState and
 * the country data handed in, and each builds on what earlier ones left there. For a day's income,
 * CalcTax has to run before CalcIncome, which adds the tax figures to the budget. The real
 * inflation update and its forecast go through one common helper, so they cannot drift apart.
 */
#include "core/Economy.h"

#include "core/SafeMath.h"

namespace core::Economy {

void DailyDrift(UserState& u) {
    if (u.CurrentInflation() > 0.2f) u.Unemployment = Clamp01(u.Unemployment + 0.001f);
    u.PI = Floor0(u.PI - 0.005f);
}

void CalcTax(UserState& u, CountryState* home) {
    const float W = home ? home->Wealth : 0.0f;
    const float c = u.CorporateTaxRate;
    const float i = u.IndividualTaxRate;
    // Both incomes use the figures from before today's effects. With c = 0.2 and production 10, TB
    // is 4; with 10% unemployment, i = 0.2 and wealth 100, TP is 1.8 * 0.2 * 100 * 0.5 = 18.
    u.TB = c * u.ProductionFactor * 2.0f;
    u.TP = ((1.0f - u.Unemployment) * 2.0f) * i * W * 0.5f;

    if (c >= 0.36f) {
        u.ProductionFactor = Floor0(u.ProductionFactor - c / 30.0f);
        u.Unemployment = Clamp01(u.Unemployment + c / 40.0f);
        u.InflationBonus = u.InflationBonus - c / 1200.0f;
    } else if (c >= 0.2f) {
        u.Unemployment = Clamp01(u.Unemployment + c / 200.0f);
    } else if (c < 0.2f) {
        // The lower the tax, the larger the gain: c = 0.1 gives 0.9 / 150 = 0.006 more production
        // and as much less unemployment.
        const float g = (1.0f - c) / 150.0f;
        u.ProductionFactor = u.ProductionFactor + g;
        u.Unemployment = Clamp01(u.Unemployment - g);
    }

    // The bands leave a gap: from 0.25 up to 0.36 the individual tax has no side effects. Above
    // 0.75 it raises unemployment only and no longer touches wealth or inflation.
    if (i > 0.75f) {
        u.Unemployment = Clamp01(u.Unemployment + i / 80.0f);
    } else if (i >= 0.36f) {
        if (home) home->Wealth = Floor0(W - i / 10.0f);
        u.InflationBonus = u.InflationBonus - i / 1200.0f;
    } else if (i < 0.25f) {
        if (home) home->Wealth = W + i / 50.0f;
    }
}

// Each limit belongs to the next step: 14 markets give 1.0 and 15 give 0.9. The factor falls to
// 0.4 at 44 and jumps back to 1.0 at 45.
float BreadthFactor(int n) {
    if (n < 15) return 1.0f;
    if (n < 20) return 0.9f;
    if (n < 25) return 0.8f;
    if (n < 30) return 0.7f;
    if (n < 35) return 0.6f;
    if (n < 40) return 0.5f;
    if (n < 45) return 0.4f;
    return 1.0f;
}

void CalcIncome(UserState& u, const std::vector<CountryState>& countries) {
    u.Export = 0.0f;
    int n = 0;
    for (const CountryState& country : countries) {
        const MarketShare* m = nullptr;
        for (const MarketShare& s : country.MarketShare)
            if (s.CountryId == u.CountryId) {
                m = &s;
                break;
            }
        if (!m) continue;
        // The home market counts towards the breadth too, but a share of zero does not.
        if (m->Rate > 0.0f) ++n;
        if (country.CountryId == u.CountryId)
            u.Import = (1.0f - m->Rate) * country.Wealth;
        else
            u.Export = u.Export + m->Rate * country.Wealth;
    }
    const float b = BreadthFactor(n);
    // With K and b at 1, exports of 50, imports of 15 and production 10, the income is 35 * 10 /
    // 35 = 10.
    u.TradeIncome = Floor0(u.K * (b * ((u.Export - u.Import) * u.ProductionFactor / 35.0f)));
    u.Budjet = u.Budjet + ((u.TB + u.TP) + u.TradeIncome);
}

namespace {
// The figures of the next inflation update, computed without changing anything.
struct InflationStep {
    float Calculated;
    float Bonus;
};
InflationStep NextInflation(const UserState& u, float a, float b, float neutralKeyRate) {
    const float capped = CappedInflation(u.InflationCalculated, u.InflationBonus);
    return {capped - b * a * (u.KeyRate - neutralKeyRate), u.InflationBonus * INFLATION_BONUS_KEPT};
}
}  // namespace

void CalcInflation(UserState& u, float a, float b, float neutralKeyRate) {
    const InflationStep next = NextInflation(u, a, b, neutralKeyRate);
    u.InflationCalculated = next.Calculated;
    u.InflationBonus = next.Bonus;
}

float InflationTrend(const UserState& u, float a, float b, float neutralKeyRate) {
    const InflationStep next = NextInflation(u, a, b, neutralKeyRate);
    return CappedInflation(next.Calculated, next.Bonus) - u.CurrentInflation();
}

void BiWeeklyInflationUpdate(UserState& u, float a, float b, float neutralKeyRate) {
    CalcInflation(u, a, b, neutralKeyRate);
    const float ci = u.CurrentInflation();
    // Deflation helps: at -0.06 production gains 0.006 and unemployment drops by 0.001.
    if (ci < 0.0f) {
        u.ProductionFactor = u.ProductionFactor + ci * -0.1f;
        u.Unemployment = u.Unemployment + ci / 60.0f;
    }
}

void WeeklyProductionAndKeyRate(UserState& u) {
    if (u.CurrentInflation() > 0.2f) u.ProductionFactor = Floor0(u.ProductionFactor - 0.001f);
    if (u.KeyRate > 0.2f) {
        // A key rate of 0.25 costs 0.0125 production and adds 0.00625 unemployment a week, on top
        // of the loss from high inflation.
        u.ProductionFactor = Floor0(u.ProductionFactor - u.KeyRate / 20.0f);
        u.Unemployment = Clamp01(u.Unemployment + u.KeyRate / 40.0f);
    }
}

void DayEndAdjustments(PlayerState& player, const std::vector<std::shared_ptr<EnemyState>>& enemies) {
    if (player.CurrentInflation() > 1.75f) player.ProductionFactor = Floor0(player.ProductionFactor - 0.05f);
    for (auto& e : enemies) {
        if (e->GlobalMarketShare >= 0.8f) {
            e->QC = e->QC + 0.01f;
            e->Price = e->Price - e->Price * 0.01f;
            // Only the first rival at or above 0.8 gets the push.
            break;
        }
    }
    if (player.GlobalMarketShare >= 0.95f) {
        for (auto& e : enemies) {
            e->QC = Floor0(e->QC - 0.01f);
            e->Price = e->Price + e->Price * 0.01f;
        }
    }
}

}  // namespace core::Economy
