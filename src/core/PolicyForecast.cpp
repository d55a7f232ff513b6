/*
 * Runs the economy's own tax and weekly formulas on scratch state to preview one rate change.
 * ForecastPolicy calls the local Forecast twice, at the requested value and at the slider's
 * bottom, and subtracts to isolate what that rate does to unemployment.
 */
#include "core/PolicyForecast.h"

#include "content/ContentRecords.h"
#include "core/Economy.h"
#include "core/PolicySliders.h"

namespace core {

namespace {
PolicyForecast Forecast(const LevelState& level, const FractionData& fraction, PolicyRate rate, float value) {
    PolicyForecast f;
    // Without a player every figure stays 0.
    if (!level.Player) return f;
    PlayerState player = *level.Player;
    switch (rate) {
        case PolicyRate::IndividualTax:
            // Snapping keeps the preview on values the slider can hold: 0.213 becomes 0.215.
            player.IndividualTaxRate = PolicySliders::INDIVIDUAL_TAX.Snap(value);
            break;
        case PolicyRate::CorporateTax:
            player.CorporateTaxRate = PolicySliders::CORPORATE_TAX.Snap(value);
            break;
        case PolicyRate::KeyRate:
            player.KeyRate = PolicySliders::KEY_RATE.Snap(value);
            break;
    }
    // The trend as the rates stand before the day's taxes touch the standing push.
    f.InflationTrend = Economy::InflationTrend(player, fraction.A(), fraction.B(), fraction.NeutralKeyRate());

    const CountryState* homeNow = level.FindCountry(player.CountryId);
    // Only Wealth is filled in; with no home market CalcTax gets null and WealthChange stays 0.
    CountryState home;
    if (homeNow) home.Wealth = homeNow->Wealth;
    const float pf = player.ProductionFactor, u = player.Unemployment, w = home.Wealth;
    Economy::CalcTax(player, homeNow ? &home : nullptr);
    f.TaxIncome = player.TaxIncome();
    f.ProductionChange = player.ProductionFactor - pf;
    f.UnemploymentChange = player.Unemployment - u;
    f.WealthChange = home.Wealth - w;

    // Starts afresh from the level, since CalcTax has already altered player; otherwise the day's
    // tax effects would leak into the weekly figure.
    PlayerState week = *level.Player;
    week.KeyRate = player.KeyRate;
    const float weekPf = week.ProductionFactor;
    Economy::WeeklyProductionAndKeyRate(week);
    f.WeeklyProductionChange = week.ProductionFactor - weekPf;
    return f;
}

float SliderMin(PolicyRate rate) {
    switch (rate) {
        case PolicyRate::IndividualTax:
            return PolicySliders::INDIVIDUAL_TAX.Min;
        case PolicyRate::CorporateTax:
            return PolicySliders::CORPORATE_TAX.Min;
        case PolicyRate::KeyRate:
            break;
    }
    return PolicySliders::KEY_RATE.Min;
}
}  // namespace

PolicyForecast ForecastPolicy(const LevelState& level, const FractionData& fraction, PolicyRate rate, float value) {
    PolicyForecast f = Forecast(level, fraction, rate, value);
    // If unemployment moves by 0.3 here and 0.1 at the minimum, this rate accounts for 0.2.
    f.UnemploymentByRate = f.UnemploymentChange - Forecast(level, fraction, rate, SliderMin(rate)).UnemploymentChange;
    return f;
}

}  // namespace core
