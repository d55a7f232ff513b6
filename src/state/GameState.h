#pragma once

#include "content/ContentEnums.h"
#include "content/DateEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace core {

// A cache of pointers into its owner: copies start empty, so a copied owner rebuilds its own.
template <typename T>
class PointerCache {
public:
    PointerCache() = default;
    PointerCache(const PointerCache&) {}
    PointerCache& operator=(const PointerCache&) {
        Items.clear();
        Built = false;
        return *this;
    }
    std::vector<T*> Items;
    bool Built = false;
};

// The bounds of the inflation an economy feels, as fractions (2 is 200 %).
inline constexpr float INFLATION_MAX = 2.0f;
inline constexpr float INFLATION_MIN = -0.035f;

// Current inflation as the economy feels it: never above INFLATION_MAX, and never below
// INFLATION_MIN either (a deflation deeper than that is no figure an economy has, and it would
// feed production and perk prices without end).
inline float CappedInflation(float calculated, float bonus) {
    float sum = calculated + bonus;
    if (sum < INFLATION_MIN) return INFLATION_MIN;
    return sum < INFLATION_MAX ? sum : INFLATION_MAX;
}

// A perk never costs less than this part of its base price, whatever the price index.
inline constexpr float MIN_PERK_PRICE_FACTOR = 0.5f;
// The factor by which the price index multiplies a perk's base price.
inline float PerkPriceFactor(float priceIndex) {
    const float f = priceIndex + 1.0f;
    return f > MIN_PERK_PRICE_FACTOR ? f : MIN_PERK_PRICE_FACTOR;
}

// A snapshot of one competitor's economy.
class UserLog {
public:
    core::CountryId CountryId = core::CountryId::US;
    float Budjet = 0.0f;
    float QC = 0.0f;
    float Price = 0.0f;
    float Unemployment = 0.0f;
    float InflationCalculated = 0.0f;
    float InflationBonus = 0.0f;
    float CorporateTaxRate = 0.0f;
    float IndividualTaxRate = 0.0f;
    float KeyRate = 0.0f;
    float ProductionFactor = 0.0f;
    float TB = 0.0f;
    float TP = 0.0f;
    float TradeIncome = 0.0f;
    float Export = 0.0f;
    float Import = 0.0f;
    float K = 0.0f;
    float GlobalMarketShare = 0.0f;
    float PI = 0.0f;

    float CurrentInflation() const { return CappedInflation(InflationCalculated, InflationBonus); }
};

// A snapshot of the player, with the day's reserve purchases and sales as they stood.
class PlayerLog : public UserLog {
public:
    std::vector<CurrencyType> CurrencyPurchasing;
    std::vector<CurrencyType> CurrencySales;
};

// A snapshot of all economies on one date.
class LogData {
public:
    DateEntry Date;
    PlayerLog Player;
    std::vector<UserLog> Enemies;

    // The rivals' logs in order, then the player's; built on first use.
    const std::vector<const UserLog*>& AllUsers() const;

private:
    mutable PointerCache<const UserLog> _allUsers;
};

// One competitor's state of one perk.
class PerkState {
public:
    int PerkId = 0;
    float InitialPrice = 0.0f;
    PerkStateType State = PerkStateType::Blocked;
    DateEntry PurchasedDate;

    PerkState() = default;
    PerkState(int id, float price) : PerkId(id), InitialPrice(price) {}
    float GetPrice(const class UserState& user) const;
};

class ReserveState {
public:
    core::CurrencyType CurrencyType = core::CurrencyType::Wons;
    int Value = 0;
};

// One competing economy; the base of the player and the rivals.
class UserState {
public:
    UserState() = default;
    virtual ~UserState() = default;
    UserState(const UserState&) = default;
    UserState& operator=(const UserState&) = default;

    core::CountryId CountryId = core::CountryId::US;
    ColorData CountryColor;
    bool IsAlive = true;
    float Budjet = 0.0f;
    float QC = 0.0f;
    float Price = 0.0f;
    float Unemployment = 0.0f;
    float InflationCalculated = 0.0f;
    float InflationBonus = 0.0f;
    float CorporateTaxRate = 0.0f;
    float IndividualTaxRate = 0.0f;
    float KeyRate = 0.0f;
    float ProductionFactor = 0.0f;
    float TB = 0.0f;
    float TP = 0.0f;
    float TradeIncome = 0.0f;
    float Export = 0.0f;
    float Import = 0.0f;
    float K = 0.0f;
    float GlobalMarketShare = 0.0f;
    float PI = 0.0f;
    std::vector<PerkState> Perks;
    int LastPurchasedPerk = 0;

    float CompanyWelfare() const { return ProductionFactor * 44.0f; }
    float TaxIncome() const { return TB + TP; }
    float Income() const { return TB + TP + TradeIncome; }
    float CurrentInflation() const { return CappedInflation(InflationCalculated, InflationBonus); }
    // The colour on the globe; refilled from CountryColor while the cache is transparent.
    const ColorData& Color() const;
    UserLog GetLog() const;

    PerkState* FindPerk(int perkId);

private:
    mutable ColorData _color;
};

// A rival economy.
class EnemyState : public UserState {
public:
    EnemyType Type = EnemyType::CalmLeader;
};

// The player's economy.
class PlayerState : public UserState {
public:
    std::vector<CurrencyType> CurrencyPurchasing;
    std::vector<CurrencyType> CurrencySales;
    float QCMin = 0.0f;
    std::vector<ReserveState> Reserves;
    std::vector<core::CountryId> TradeAgreements;
    std::vector<core::CountryId> FreezeOfAssets;
    std::vector<core::CountryId> FundingBun;
    std::int64_t AllTimeIncome = 0;

    int ReservesTotal() const;
    PlayerLog GetLog() const;
};

class MarketShare {
public:
    core::CountryId CountryId = core::CountryId::US;
    float Rate = 0.0f;
    float MaxRateAllTime = 0.0f;
    bool DecreaseRateMode = false;

    MarketShare() = default;
    MarketShare(core::CountryId id, float rate) : CountryId(id), Rate(rate) {}
    MarketShare Clone() const { return *this; }
};

class EmbargoState {
public:
    core::CountryId CountryId = core::CountryId::US;
    float Rate = 0.0f;

    EmbargoState() = default;
    EmbargoState(core::CountryId id, float rate) : CountryId(id), Rate(rate) {}
};

// One country market.
class CountryState {
public:
    CountryState() = default;
    CountryState(core::CountryId countryId, float wealth, const std::vector<core::CountryId>& users);

    core::CountryId CountryId = core::CountryId::US;
    float Wealth = 0.0f;
    std::vector<core::MarketShare> MarketShare;
    // Shared with clones of this market (the computed markets see the same embargoes).
    std::shared_ptr<std::vector<EmbargoState>> TradeEmbargo = std::make_shared<std::vector<EmbargoState>>();
    bool WasConquered = false;
    bool ImportIsLocked = false;  // not saved

    bool IsConquered(core::CountryId countryId) const;
    bool CanTrade(core::CountryId countryId) const;
    void AddTradeEmbargo(core::CountryId countryId, float rate);
    CountryState Clone() const;

    // The competitor's entry, or nullptr.
    core::MarketShare* FindShare(core::CountryId countryId);
    const core::MarketShare* FindShare(core::CountryId countryId) const;
    const EmbargoState* FindEmbargo(core::CountryId countryId) const;
};

// A released news item.
class NewsState {
public:
    int Id = 0;
    DateEntry Date;
    std::vector<std::string> Terms;
};

// One game.
class LevelState {
public:
    core::FractionId FractionId = core::FractionId::US;
    core::IndustryId IndustryId = core::IndustryId::Electrocars;
    std::shared_ptr<PlayerState> Player;
    std::vector<std::shared_ptr<EnemyState>> Enemies;
    std::vector<NewsState> News;
    std::vector<int> ExcludedNews;
    std::vector<CountryState> Countries;
    std::vector<int> PereodicityEffectsNews;
    std::shared_ptr<DateEntry> CurrentDate;
    int DaysFromStart = 0;
    int SecondsFromStart = 0;
    std::shared_ptr<LogData> StartStateLog;
    std::vector<LogData> DayLogs;
    std::vector<LogData> MonthLogs;

    static constexpr size_t MAX_DAY_LOGS = 31;
    static constexpr size_t MAX_MONTH_LOGS = 25;

    // The rivals in order, then the player: the same objects. Built on first use and kept.
    const std::vector<UserState*>& AllUsers() const;
    float GlobalExport() const;
    const LogData* LastDayLog() const;
    const LogData* LastMonthLog() const;
    const LogData* PrevMonthLog() const;
    int GetTransactionsCount(bool isPurchases, int days, int currencyType) const;

    CountryState* FindCountry(core::CountryId id);
    const CountryState* FindCountry(core::CountryId id) const;
    // A snapshot of every economy, dated as given.
    LogData MakeLog(const DateEntry& date) const;

private:
    mutable PointerCache<UserState> _allUsers;
};

class IndustryState {
public:
    core::IndustryId IndustryId = core::IndustryId::Electrocars;
};

// One faction as the faction choice offers it.
class FractionState {
public:
    core::FractionId FractionId = core::FractionId::US;
    std::vector<IndustryState> Industries;
};

// The saved progress: settings, flags and the running or last game.
class GameState {
public:
    bool IsFirstLaunch = true;
    bool FirstGameCompleted = false;
    bool IsFirstVictory = false;
    bool RatedTheGame = false;
    bool ResumeGame = false;
    bool RestartGame = false;
    bool MusicIsOn = true;
    bool SoundIsOn = true;
    int CurrentLanguageIndex = 0;
    std::vector<int> CompletedTutorials;
    std::vector<FractionState> Fractions;
    std::shared_ptr<LevelState> Level;
};

}  // namespace core
