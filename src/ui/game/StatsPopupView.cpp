/*
 * Builds the statistics popup from the level's logs: five charts and the lines that moved the last
 * day's budget. Snapshots puts the month and day logs into one time line, and Chart walks that
 * line once per competitor, picking one figure from each log and adding the live one at the end.
 * The dates in Points come from the same list in the same order, so a value and its date share an
 * index. Numbers are formatted through Figures, as in the stats panel.
 */
#include "ui/game/StatsPopupView.h"

#include "content/ContentEnums.h"
#include "core/PlayerOperations.h"
#include "ui/Figures.h"
#include "ui/game/GameScreenView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace gameui::game {

namespace {

// Strictly later, by year, then month, then day: 2 March is after 28 February of the same year,
// but a date is not after itself. A day snapshot dated like the last month snapshot is therefore
// left out.
bool After(const core::DateEntry& a, const core::DateEntry& b) {
    if (a.Year != b.Year) return a.Year > b.Year;
    if (a.Month != b.Month) return a.Month > b.Month;
    return a.Day > b.Day;
}

// The snapshots in time order: every month snapshot, then the day snapshots after the last one.
std::vector<const core::LogData*> Snapshots(const core::LevelState& level) {
    // The pointers lead into the level's own logs, so they hold only while those logs are not
    // changed.
    std::vector<const core::LogData*> out;
    for (auto& m : level.MonthLogs) out.push_back(&m);
    // The date to beat moves on with each day added, so a repeated or earlier day is skipped.
    for (auto& d : level.DayLogs)
        if (out.empty() || After(d.Date, out.back()->Date)) out.push_back(&d);
    return out;
}

// An infinity becomes the limit with its sign, while NaN stays NaN to leave a gap in the line.
float Sound(float v, double limit) {
    if (!std::isfinite(v)) return std::isnan(v) ? NAN : static_cast<float>(v > 0 ? limit : -limit);
    return static_cast<float>(std::clamp<double>(v, -limit, limit));
}

using Pick = std::function<float(const core::UserLog&)>;

StatsChart Chart(const std::string& term, bool isRate, const std::vector<const core::LogData*>& logs,
                 const core::LevelState& level, const Pick& pick, const Pick& live, bool withRivals) {
    StatsChart c;
    c.TitleTerm = term;
    c.IsRate = isRate;
    const double limit = isRate ? Figures::RATE_LIMIT : Figures::MONEY_LIMIT;
    auto series = [&](const core::UserState& user, size_t index, bool isPlayer) {
        ChartSeries s;
        s.TitleTerm = fmt::format("Countries/{}/Title", core::EnumName(user.CountryId));
        s.Color = isPlayer ? core::ColorData{1.0f, 0.235f, 0.675f, 1.0f} : CompetitorColor(user, index);
        s.IsPlayer = isPlayer;
        for (const core::LogData* log : logs) {
            // A rival with no entry in this log keeps the null pointer and gets a NaN, so the
            // later values stay under their own dates.
            const core::UserLog* entry = nullptr;
            if (isPlayer)
                entry = &log->Player;
            else
                for (auto& e : log->Enemies)
                    if (e.CountryId == user.CountryId) entry = &e;
            s.Values.push_back(entry ? Sound(pick(*entry), limit) : NAN);
        }
        // Today's figure, so the line ends where the stats panel is.
        s.Values.push_back(Sound(live(user.GetLog()), limit));
        c.Series.push_back(std::move(s));
    };
    const auto& all = level.AllUsers();
    if (withRivals)
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] != level.Player.get()) series(*all[i], i, false);
    if (level.Player) series(*level.Player, all.size(), true);
    float lo = INFINITY, hi = -INFINITY;
    for (auto& s : c.Series)
        for (float v : s.Values)
            if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    // With no finite value lo is still above hi; the range then starts from 0 and the minimum span
    // below widens it.
    if (!(lo <= hi)) lo = hi = 0;
    if (isRate) lo = std::min(lo, 0.0f);
    // Flat lines still need a span: money that stays at 500 gets an axis from 500 to 501, and
    // rates between 0 and 0.004 get 0 to 0.01.
    if (hi - lo < (isRate ? 0.01f : 1.0f)) hi = lo + (isRate ? 0.01f : 1.0f);
    c.Min = lo;
    c.Max = hi;
    // The same formats as the stats panel, so a figure reads the same in both.
    auto text = [&](float v, const char* what) { return isRate ? Figures::Rate(v, what) : Figures::Money(v, what); };
    c.MinText = text(lo, "chart axis");
    c.MaxText = text(hi, "chart axis");
    // The player is added after the rivals, so with a player the last series ends in the player's
    // live value.
    const float last = c.Series.empty() || c.Series.back().Values.empty() ? NAN : c.Series.back().Values.back();
    c.LastText = text(last, "chart latest value");
    return c;
}

}  // namespace

StatsPopupView MakeStatsPopupView(const core::LevelState& level) {
    StatsPopupView v;
    const auto logs = Snapshots(level);
    for (auto* l : logs) v.Points.push_back(l->Date);
    if (level.CurrentDate) v.Points.push_back(*level.CurrentDate);
    auto income = [](const core::UserLog& u) { return u.TB + u.TP + u.TradeIncome; };
    v.Charts.push_back(Chart(
        "GameScreen/StatsPopup/Budget", false, logs, level, [](const core::UserLog& u) { return u.Budjet; },
        [](const core::UserLog& u) { return u.Budjet; }, false));
    v.Charts.push_back(Chart("GameScreen/StatsPopup/Income", false, logs, level, income, income, false));
    auto inflation = [](const core::UserLog& u) { return u.CurrentInflation(); };
    v.Charts.push_back(Chart("GameScreen/StatsPopup/Inflation", true, logs, level, inflation, inflation, false));
    auto unemployment = [](const core::UserLog& u) { return u.Unemployment; };
    v.Charts.push_back(
        Chart("GameScreen/StatsPopup/Unemployment", true, logs, level, unemployment, unemployment, false));
    auto share = [](const core::UserLog& u) { return u.GlobalMarketShare; };
    v.Charts.push_back(Chart("GameScreen/StatsPopup/WorldShare", true, logs, level, share, share, true));

    if (level.Player) {
        const core::PlayerState& p = *level.Player;
        // The day's purchases are emptied after the day cycle; the last day snapshot keeps them.
        const core::LogData* day = level.LastDayLog();
        size_t bought = p.CurrencyPurchasing.size(), sold = p.CurrencySales.size();
        if (bought == 0 && sold == 0 && day) {
            bought = day->Player.CurrencyPurchasing.size();
            sold = day->Player.CurrencySales.size();
        }
        // Cast before subtracting, because the counts are unsigned: 1 sale and 3 purchases must
        // give -2 times RATE, not a huge number.
        const float reserves =
            (static_cast<float>(sold) - static_cast<float>(bought)) * static_cast<float>(core::PlayerOperations::RATE);
        const std::pair<const char*, float> lines[] = {{"GameScreen/StatsPopup/CompanyTax", p.TB},
                                                       {"GameScreen/StatsPopup/IndividualTax", p.TP},
                                                       {"GameScreen/StatsPopup/TradeIncome", p.TradeIncome},
                                                       {"GameScreen/StatsPopup/Purchases", reserves}};
        float total = 0;
        for (auto& [term, value] : lines) {
            BudgetLine b;
            b.Term = term;
            b.Value = value;
            b.Text = Figures::Money(value, term);
            // A sign only where the figure as shown is not zero.
            if (std::isfinite(value) && value > 0 && b.Text.find_first_of("123456789") != std::string::npos)
                b.Text = "+" + b.Text;
            // Compared with 0, so the sign of the value alone decides the move.
            b.Move = MoveOf(0.0f, value, false);
            // A value that is not finite keeps its own line but stays out of the sum, which it
            // would spoil.
            if (std::isfinite(value)) total += value;
            v.Budget.push_back(std::move(b));
        }
        v.BudgetTotalText = Figures::Money(total, "budget change of the day");
        if (total > 0 && v.BudgetTotalText.find_first_of("123456789") != std::string::npos)
            v.BudgetTotalText = "+" + v.BudgetTotalText;
    }
    return v;
}

}  // namespace gameui::game
