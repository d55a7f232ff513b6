/*
 * Answers queries over a level's users, countries and logs, and takes the snapshots that the logs
 * consist of. MakeLog gathers the GetLog copies of the player and the enemies into one LogData,
 * and the day and month queries pick such records by their position from the end of a list. Both
 * AllUsers lists are built on the first call and reused while their Built flag is set. The Find
 * methods return null when nothing matches, otherwise a pointer into the container that must not
 * be kept while the container changes.
 */
#include "state/GameState.h"

#include <algorithm>
#include <limits>

namespace core {

// The pointers lead into this object's own Enemies and Player, enemies first. Enemies must be
// complete before the first call, because growing it later can move the elements and leave the
// list pointing at the old places.
const std::vector<const UserLog*>& LogData::AllUsers() const {
    if (!_allUsers.Built) {
        _allUsers.Items.clear();
        for (auto& e : Enemies) _allUsers.Items.push_back(&e);
        _allUsers.Items.push_back(&Player);
        _allUsers.Built = true;
    }
    return _allUsers.Items;
}

float PerkState::GetPrice(const UserState& user) const { return InitialPrice * PerkPriceFactor(user.PI); }

const ColorData& UserState::Color() const {
    // A value of A below 0.01 counts as not set yet. The color is then taken from CountryColor and
    // kept, which is why a const getter writes to the field.
    if (_color.A < 0.01f) _color = CountryColor;
    return _color;
}

// Copies field by field, so a field added to UserLog has to be added here too or logs will hold
// its default.
UserLog UserState::GetLog() const {
    UserLog log;
    log.CountryId = CountryId;
    log.Budjet = Budjet;
    log.QC = QC;
    log.Price = Price;
    log.Unemployment = Unemployment;
    log.InflationCalculated = InflationCalculated;
    log.InflationBonus = InflationBonus;
    log.CorporateTaxRate = CorporateTaxRate;
    log.IndividualTaxRate = IndividualTaxRate;
    log.KeyRate = KeyRate;
    log.ProductionFactor = ProductionFactor;
    log.TB = TB;
    log.TP = TP;
    log.TradeIncome = TradeIncome;
    log.Export = Export;
    log.Import = Import;
    log.K = K;
    log.GlobalMarketShare = GlobalMarketShare;
    log.PI = PI;
    return log;
}

PerkState* UserState::FindPerk(int perkId) {
    for (auto& p : Perks)
        if (p.PerkId == perkId) return &p;
    return nullptr;
}

int PlayerState::ReservesTotal() const {
    // The wide sum can pass the int range before it is clamped: two reserves of 1,500,000,000 give
    // 3,000,000,000, returned as 2,147,483,647.
    long long sum = 0;
    for (auto& r : Reserves) sum += r.Value;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

PlayerLog PlayerState::GetLog() const {
    PlayerLog log;
    // Fills only the inherited part of the log. The qualified name is needed, since a plain
    // GetLog() would call this method again without end.
    static_cast<UserLog&>(log) = UserState::GetLog();
    log.CurrencyPurchasing = CurrencyPurchasing;
    log.CurrencySales = CurrencySales;
    return log;
}

CountryState::CountryState(core::CountryId countryId, float wealth, const std::vector<core::CountryId>& users)
    : CountryId(countryId), Wealth(wealth) {
    // Each user gets an entry at zero, so FindShare succeeds for all of them from the start.
    MarketShare.reserve(users.size());
    for (auto id : users) MarketShare.emplace_back(id, 0.0f);
}

core::MarketShare* CountryState::FindShare(core::CountryId countryId) {
    for (auto& m : MarketShare)
        if (m.CountryId == countryId) return &m;
    return nullptr;
}
const core::MarketShare* CountryState::FindShare(core::CountryId countryId) const {
    for (auto& m : MarketShare)
        if (m.CountryId == countryId) return &m;
    return nullptr;
}
const EmbargoState* CountryState::FindEmbargo(core::CountryId countryId) const {
    for (auto& e : *TradeEmbargo)
        if (e.CountryId == countryId) return &e;
    return nullptr;
}

// Float shares may end just short of 1, so anything above 0.99 counts as the whole market. This
// looks at the present share, not at WasConquered.
bool CountryState::IsConquered(core::CountryId countryId) const {
    for (auto& m : MarketShare)
        if (m.CountryId == countryId && m.Rate > 0.99f) return true;
    return false;
}

// Only a nearly full embargo stops trade: a rate of 0.5 still allows it, as does having no entry.
bool CountryState::CanTrade(core::CountryId countryId) const {
    for (auto& e : *TradeEmbargo)
        if (e.CountryId == countryId && e.Rate > 0.99f) return false;
    return true;
}

void CountryState::AddTradeEmbargo(core::CountryId countryId, float rate) {
    EmbargoState* entry = nullptr;
    for (auto& e : *TradeEmbargo)
        if (e.CountryId == countryId) {
            entry = &e;
            break;
        }
    if (!entry) {
        TradeEmbargo->emplace_back(countryId, 0.0f);
        // Taken after the append, which may move the existing entries.
        entry = &TradeEmbargo->back();
    }
    // Written so that a NaN amount leaves the rate at a bound rather than NaN.
    float r = entry->Rate + rate;
    // Amounts accumulate between 0 and 1: 0.7 plus 0.5 stops at 1. An entry lowered to 0 stays in
    // the list.
    entry->Rate = r > 1.0f ? 1.0f : (r >= 0.0f ? r : 0.0f);
}

CountryState CountryState::Clone() const {
    CountryState c;
    c.CountryId = CountryId;
    c.Wealth = Wealth;
    c.WasConquered = WasConquered;
    c.ImportIsLocked = ImportIsLocked;
    c.MarketShare.reserve(MarketShare.size());
    for (auto& m : MarketShare) c.MarketShare.push_back(m.Clone());
    c.TradeEmbargo = TradeEmbargo;
    return c;
}

// Enemies come first and the player, if there is one, last. Users added while Built is set do not
// appear in the list.
const std::vector<UserState*>& LevelState::AllUsers() const {
    if (!_allUsers.Built) {
        _allUsers.Items.clear();
        for (auto& e : Enemies) _allUsers.Items.push_back(e.get());
        if (Player) _allUsers.Items.push_back(Player.get());
        _allUsers.Built = true;
    }
    return _allUsers.Items;
}

float LevelState::GlobalExport() const {
    // Only what is really sold abroad counts. A competitor that left the game on a negative
    // price slice keeps its negative Export; adding it would shrink the world market and push
    // everyone else's share up, so that a share of 1 could be reached while a rival still sells.
    float sum = 0.0f;
    // With exports of 60, 40 and -20 the sum is 100, so the first seller's share is 0.6 and not
    // 0.75.
    for (UserState* u : AllUsers()) sum += std::max(0.0f, u->Export);
    return sum;
}

// Skips the newest day entry: with three entries it returns the second. LastMonthLog, in contrast,
// returns the newest month.
const LogData* LevelState::LastDayLog() const { return DayLogs.size() < 2 ? nullptr : &DayLogs[DayLogs.size() - 2]; }
const LogData* LevelState::LastMonthLog() const { return MonthLogs.empty() ? nullptr : &MonthLogs.back(); }
const LogData* LevelState::PrevMonthLog() const {
    return MonthLogs.size() < 2 ? nullptr : &MonthLogs[MonthLogs.size() - 2];
}

int LevelState::GetTransactionsCount(bool isPurchases, int days, int currencyType) const {
    const int n = static_cast<int>(DayLogs.size());
    int total = 0;
    // With 10 logs and days = 3 this covers indexes 7 to 9; asking for more days than exist starts
    // at 0.
    for (int i = std::max(0, n - days); i < n; ++i) {
        const auto& list = isPurchases ? DayLogs[i].Player.CurrencyPurchasing : DayLogs[i].Player.CurrencySales;
        // A currencyType of -1 counts transactions in every currency.
        if (currencyType == -1) {
            total += static_cast<int>(list.size());
        } else {
            for (auto c : list)
                if (static_cast<int>(c) == currencyType) ++total;
        }
    }
    return total;
}

CountryState* LevelState::FindCountry(core::CountryId id) {
    for (auto& c : Countries)
        if (c.CountryId == id) return &c;
    return nullptr;
}
const CountryState* LevelState::FindCountry(core::CountryId id) const {
    for (auto& c : Countries)
        if (c.CountryId == id) return &c;
    return nullptr;
}

LogData LevelState::MakeLog(const DateEntry& date) const {
    LogData log;
    log.Date = date.Clone();
    if (Player) log.Player = Player->GetLog();
    log.Enemies.reserve(Enemies.size());
    // Keeps the order of Enemies, so an index means the same enemy in the log and in the level at
    // that moment.
    for (auto& e : Enemies) log.Enemies.push_back(e->GetLog());
    return log;
}

}  // namespace core
