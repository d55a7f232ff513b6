/*
 * Walks a loaded game field by field and stops at the first value that breaks a rule, handing back
 * one line that names the field. The small helpers each test one value and throw through Refuse;
 * CheckLevel applies them with the competitors before the markets, because the market rules need
 * the finished set of competitor countries. Run decides whether the level is checked at all and
 * turns the exception into the returned string. The state is not only read: the day and month logs
 * are cut to their limits on the way.
 */
#include "state/SaveCheck.h"

#include "state/Calendar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace core {

namespace {

// Carries the finished message from any depth of the checks up to Run, which catches it. It does
// not derive from std::exception, so a handler for that type would miss it.
struct Refused {
    std::string why;
};

// Never returns, so the code after a test may rely on the test having passed, as CheckLevel does
// when it dereferences CurrentDate.
[[noreturn]] void Refuse(const std::string& field, const std::string& what) { throw Refused{field + ": " + what}; }

std::string Fmt(float v) { return fmt::format("{}", v); }

// Both bounds are included: a rate of exactly 100 passes, 100.5 is refused.
void Figure(const std::string& field, float v, float lo, float hi) {
    // Has to come before the range test: comparisons with NaN are false, so a NaN would slip
    // through it.
    if (!std::isfinite(v)) Refuse(field, "not a finite number");
    if (v < lo || v > hi) Refuse(field, fmt::format("{} is outside {} to {}", Fmt(v), Fmt(lo), Fmt(hi)));
}
void Amount(const std::string& field, float v) { Figure(field, v, -SaveCheck::MAX_AMOUNT, SaveCheck::MAX_AMOUNT); }
void Rate(const std::string& field, float v) { Figure(field, v, -SaveCheck::MAX_RATE, SaveCheck::MAX_RATE); }
// Shares of a market or of the world. The division keeps them near 0 to 1 (a seller squeezed out
// of a market dips a little below 0; a whole world market ends the game).
void Share(const std::string& field, float v) { Figure(field, v, -SaveCheck::MAX_SHARE, SaveCheck::MAX_SHARE); }

// A real calendar date in range; Day 0 stands for "unset" where `mayBeUnset`.
void Date(const std::string& field, const DateEntry& d, bool mayBeUnset) {
    // Month and Year are not looked at for an unset date, whatever they hold.
    if (mayBeUnset && d.Day == 0) return;
    if (d.Month < 1 || d.Month > 12) Refuse(field + ".Month", fmt::format("{} is not a month (1 to 12)", d.Month));
    if (d.Year < SaveCheck::MIN_YEAR || d.Year > SaveCheck::MAX_YEAR)
        Refuse(field + ".Year",
               fmt::format("{} is outside {} to {}", d.Year, SaveCheck::MIN_YEAR, SaveCheck::MAX_YEAR));
    // The month is known to be 1 to 12 by now. It alone decides the last day; the year plays no
    // part.
    const int last = GetLastDayOfMonth(d.Month);
    if (d.Day < 1 || d.Day > last)
        Refuse(field + ".Day", fmt::format("{} is not a day of month {} (1 to {})", d.Day, d.Month, last));
}

// A template because UserState and UserLog use the same field names without sharing a base class.
// A figure added to both records needs a line here too, or it is loaded unchecked.
template <typename Record>
void EconomyFigures(const std::string& at, const Record& u) {
    Amount(at + ".Budjet", u.Budjet);
    Amount(at + ".QC", u.QC);
    Amount(at + ".Price", u.Price);
    Rate(at + ".Unemployment", u.Unemployment);
    Rate(at + ".InflationCalculated", u.InflationCalculated);
    Rate(at + ".InflationBonus", u.InflationBonus);
    Rate(at + ".CorporateTaxRate", u.CorporateTaxRate);
    Rate(at + ".IndividualTaxRate", u.IndividualTaxRate);
    Rate(at + ".KeyRate", u.KeyRate);
    Amount(at + ".ProductionFactor", u.ProductionFactor);
    Amount(at + ".TB", u.TB);
    Amount(at + ".TP", u.TP);
    Amount(at + ".TradeIncome", u.TradeIncome);
    Amount(at + ".Export", u.Export);
    Amount(at + ".Import", u.Import);
    Amount(at + ".K", u.K);
    Share(at + ".GlobalMarketShare", u.GlobalMarketShare);
    Amount(at + ".PI", u.PI);
}

void User(const std::string& at, const UserState& u) {
    EconomyFigures(at, u);
    for (float c : {u.CountryColor.R, u.CountryColor.G, u.CountryColor.B, u.CountryColor.A})
        Figure(at + ".CountryColor", c, 0.0f, 1.0f);
    for (size_t i = 0; i < u.Perks.size(); ++i) {
        const std::string p = fmt::format("{}.Perks[{}]", at, i);
        Amount(p + ".InitialPrice", u.Perks[i].InitialPrice);
        Date(p + ".PurchasedDate", u.Perks[i].PurchasedDate, true);
    }
}

// A log may hold fewer rivals than the game but not more: with 3 rivals in the level, a log of 2
// passes and one of 4 is refused.
void Log(const std::string& at, const LogData& log, size_t rivals) {
    Date(at + ".Date", log.Date, true);
    EconomyFigures(at + ".Player", log.Player);
    if (log.Enemies.size() > rivals)
        Refuse(at + ".Enemies", fmt::format("{} entries for {} rivals", log.Enemies.size(), rivals));
    for (size_t i = 0; i < log.Enemies.size(); ++i)
        EconomyFigures(fmt::format("{}.Enemies[{}]", at, i), log.Enemies[i]);
}

template <typename T>
void Trim(std::vector<T>& list, size_t cap) {
    // The newest entries are at the end and stay. With 40 day logs and a cap of 31, the first 9
    // are erased.
    if (list.size() > cap) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(cap));
}

// The caller must have made sure that HasLevelInPlay holds, since the player is dereferenced here
// without a test.
void CheckLevel(LevelState& l, const ContentSet& content) {
    const std::string at = "GameState.Level";
    if (!content.GetFraction(l.FractionId))
        Refuse(at + ".FractionId", fmt::format("{} is not a faction of the content", EnumName(l.FractionId)));
    if (!content.GetIndustry(l.IndustryId))
        Refuse(at + ".IndustryId", fmt::format("{} is not an industry of the content", EnumName(l.IndustryId)));
    if (!l.CurrentDate) Refuse(at + ".CurrentDate", "missing");
    Date(at + ".CurrentDate", *l.CurrentDate, false);
    if (l.DaysFromStart < 0 || l.DaysFromStart > SaveCheck::MAX_DAYS_FROM_START)
        Refuse(at + ".DaysFromStart",
               fmt::format("{} is outside 0 to {}", l.DaysFromStart, SaveCheck::MAX_DAYS_FROM_START));
    if (l.SecondsFromStart < 0) Refuse(at + ".SecondsFromStart", fmt::format("{} is below 0", l.SecondsFromStart));

    // The competitors: each in a country of its own.
    if (l.Enemies.empty() || l.Enemies.size() > SaveCheck::MAX_RIVALS)
        Refuse(at + ".Enemies", fmt::format("{} rivals (a game has 1 to {})", l.Enemies.size(), SaveCheck::MAX_RIVALS));
    std::set<CountryId> competitors;
    // Adds the country to the set and refuses when it was already there. The player goes first, so
    // a rival placed in the player's country is the one named in the refusal.
    auto competitor = [&](const std::string& where, const UserState& u) {
        if (!content.GetCountry(u.CountryId))
            Refuse(where + ".CountryId", fmt::format("{} is not a country of the content", EnumName(u.CountryId)));
        if (!competitors.insert(u.CountryId).second)
            Refuse(where + ".CountryId", fmt::format("a second competitor in {}", EnumName(u.CountryId)));
        User(where, u);
    };
    competitor(at + ".Player", *l.Player);
    for (size_t i = 0; i < l.Enemies.size(); ++i) {
        const std::string where = fmt::format("{}.Enemies[{}]", at, i);
        if (!l.Enemies[i]) Refuse(where, "missing");
        competitor(where, *l.Enemies[i]);
    }
    const PlayerState& p = *l.Player;
    Amount(at + ".Player.QCMin", p.QCMin);
    for (size_t i = 0; i < p.Reserves.size(); ++i)
        if (p.Reserves[i].Value < -1'000'000'000 || p.Reserves[i].Value > 1'000'000'000)
            Refuse(fmt::format("{}.Player.Reserves[{}].Value", at, i),
                   fmt::format("{} is out of range", p.Reserves[i].Value));
    // The limit of 1e18 is about a ninth of what 64 bits hold, which leaves room to go on adding
    // income after loading.
    if (p.AllTimeIncome < -1'000'000'000'000'000'000LL || p.AllTimeIncome > 1'000'000'000'000'000'000LL)
        Refuse(at + ".Player.AllTimeIncome", "out of range");

    // The markets: one per country of the content, each with an entry for every competitor.
    std::set<CountryId> markets;
    // Each market is checked on its own here; whether one is absent altogether is found only by
    // the loop over the content further down.
    for (size_t i = 0; i < l.Countries.size(); ++i) {
        const CountryState& c = l.Countries[i];
        // Older saves have a market for the union itself; the game start drops it.
        if (c.CountryId == CountryId::EU) continue;
        const std::string where = fmt::format("{}.Countries[{}]", at, i);
        if (!content.GetCountry(c.CountryId))
            Refuse(where + ".CountryId", fmt::format("{} is not a country of the content", EnumName(c.CountryId)));
        if (!markets.insert(c.CountryId).second)
            Refuse(where + ".CountryId", fmt::format("a second market for {}", EnumName(c.CountryId)));
        Figure(where + ".Wealth", c.Wealth, 0.0f, SaveCheck::MAX_AMOUNT);
        std::set<CountryId> sellers;
        for (size_t k = 0; k < c.MarketShare.size(); ++k) {
            const MarketShare& m = c.MarketShare[k];
            const std::string mw = fmt::format("{}.MarketShare[{}]", where, k);
            // This test, the duplicate test and the count after the loop work together: entries
            // that are all competitors, all different and as many as the competitors must cover
            // each of them exactly once.
            if (!competitors.count(m.CountryId))
                Refuse(mw + ".CountryId", fmt::format("{} is not a competitor of this game", EnumName(m.CountryId)));
            if (!sellers.insert(m.CountryId).second)
                Refuse(mw + ".CountryId", fmt::format("a second entry for {}", EnumName(m.CountryId)));
            Share(mw + ".Rate", m.Rate);
            Share(mw + ".MaxRateAllTime", m.MaxRateAllTime);
        }
        if (sellers.size() != competitors.size())
            Refuse(where + ".MarketShare",
                   fmt::format("{} entries for {} competitors", sellers.size(), competitors.size()));
        // A market without an embargo list passes. An embargo may name a country of the content
        // that is not a competitor, and the same country may appear twice.
        if (c.TradeEmbargo)
            for (size_t k = 0; k < c.TradeEmbargo->size(); ++k) {
                const EmbargoState& e = (*c.TradeEmbargo)[k];
                const std::string ew = fmt::format("{}.TradeEmbargo[{}]", where, k);
                if (!content.GetCountry(e.CountryId))
                    Refuse(ew + ".CountryId", fmt::format("{} is not a country of the content", EnumName(e.CountryId)));
                Share(ew + ".Rate", e.Rate);
            }
    }
    // The converse of the loop above: there each market had to belong to the content, here each
    // content country must have its market. The union is left out on both sides.
    for (const CountryData& c : content.Countries)
        if (c.Id() != CountryId::EU && !markets.count(c.Id()))
            Refuse(at + ".Countries", fmt::format("no market for {}", EnumName(c.Id())));

    for (size_t i = 0; i < l.News.size(); ++i) Date(fmt::format("{}.News[{}].Date", at, i), l.News[i].Date, true);

    // Trimming comes before the log checks, so a bad entry among those dropped does not cause a
    // refusal, and the indexes in a message count from the shortened list.
    Trim(l.DayLogs, LevelState::MAX_DAY_LOGS);
    Trim(l.MonthLogs, LevelState::MAX_MONTH_LOGS);
    if (l.StartStateLog) Log(at + ".StartStateLog", *l.StartStateLog, l.Enemies.size());
    for (size_t i = 0; i < l.DayLogs.size(); ++i)
        Log(fmt::format("{}.DayLogs[{}]", at, i), l.DayLogs[i], l.Enemies.size());
    for (size_t i = 0; i < l.MonthLogs.size(); ++i)
        Log(fmt::format("{}.MonthLogs[{}]", at, i), l.MonthLogs[i], l.Enemies.size());
}

// With needLevel false and ResumeGame false the result is empty whatever the level holds. A level
// in play is checked if either flag is set; if none is in play, either flag leads to a refusal,
// and ResumeGame picks the wording when both are set.
std::string Run(GameState& state, const ContentSet& content, bool needLevel) {
    try {
        // A level that will not be resumed is never run (a new game replaces it).
        if (SaveCheck::HasLevelInPlay(state) && (needLevel || state.ResumeGame))
            CheckLevel(*state.Level, content);
        else if (state.ResumeGame)
            Refuse("GameState.Level", "no game in it (no player or no markets) though it is to be resumed");
        else if (needLevel)
            Refuse("GameState.Level", "no game in it (no player or no markets)");
    } catch (const Refused& r) {
        return r.why;
    }
    return {};
}

}  // namespace

// The order matters: each test guards the dereference in the next. A level read from a document
// always has a player, so there the markets decide.
bool SaveCheck::HasLevelInPlay(const GameState& state) {
    return state.Level && state.Level->Player && !state.Level->Countries.empty();
}

std::string SaveCheck::Check(GameState& state, const ContentSet& content) { return Run(state, content, false); }

std::string SaveCheck::CheckPlayable(GameState& state, const ContentSet& content) { return Run(state, content, true); }

}  // namespace core
