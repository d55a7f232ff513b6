#pragma once

#include "content/ContentSet.h"
#include "state/GameState.h"

#include <vector>

namespace app {

// One named slice of a market pie, as the legend shows it.
struct ScreenSlice {
    core::CountryId Country = core::CountryId::US;
    bool IsPlayer = false;
    float Share = 0.0f;  // as shown: a percentage with one decimal
};

// One rival row of the central bank's inflation list.
struct ScreenRivalInflation {
    core::CountryId Country = core::CountryId::US;
    float Inflation = 0.0f;  // as shown: a whole percentage
};

// One perk of the player's tree: its state, its shown price and what its popup says it does.
struct ScreenPerk {
    int Id = 0;
    core::PerkStateType State = core::PerkStateType::Blocked;
    float Price = 0.0f;  // whole money units, as the tree shows it
    bool RaisesQuality = false;
    bool LowersPrice = false;
};

// The player's share of one country's market, as the country panel's bar shows it.
struct ScreenCountryShare {
    core::CountryId Country = core::CountryId::US;
    float Share = 0.0f;
};

// Everything a person can read on the screens of a running level, rounded as the screens
// round it: the stats panel, the government and central bank screens, the market pies, the
// country panel's share bars, the trade agreements and the perk tree. The balance players that
// stand in for people decide from this and from nothing else.
struct ScreenView {
    int Day = 0;
    // Stats panel.
    float Budget = 0.0f;
    float Income = 0.0f;
    float Export = 0.0f;
    float Unemployment = 0.0f;
    float Inflation = 0.0f;
    float WorldShare = 0.0f;
    // Government screen: the sliders and the figures beside them.
    float IndividualTax = 0.0f;
    float CorporateTax = 0.0f;
    float KeyRate = 0.0f;
    float NationalStandard = 0.0f;
    // The standards slider's upper bound: the best quality on offer, at most the window's maximum.
    float NationalStandardMax = 0.0f;
    float TaxIncome = 0.0f;
    float TradeIncome = 0.0f;
    float HouseholdWealth = 0.0f;
    float CompanyWelfare = 0.0f;
    float ProductionFactor = 0.0f;
    // The next two-weekly step of the inflation, with its sign, beside the inflation figure.
    float InflationTrend = 0.0f;
    // Central bank screen.
    std::vector<ScreenRivalInflation> RivalInflation;
    std::vector<core::ReserveState> Reserves;
    float ReservesTotal = 0.0f;
    // The global pie's three named slices, largest first.
    std::vector<ScreenSlice> GlobalPie;
    std::vector<ScreenCountryShare> CountryShares;
    std::vector<core::CountryId> TradeAgreements;
    std::vector<ScreenPerk> Perks;
    core::CountryId HomeCountry = core::CountryId::US;
};

// The rounding of the screens' number formats: N0, N1, P0 and P1.
float ShownN0(float v);
float ShownN1(float v);
float ShownP0(float v);
float ShownP1(float v);

// Reads the level as the screens show it.
ScreenView ReadScreens(const core::LevelState& level, const core::ContentSet& content);

}  // namespace app
