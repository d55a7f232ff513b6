/*
 * Turns level and player state into the finished strings, fractions and colours of the policy
 * screens; nothing here draws. Each public function builds a fresh result from its arguments,
 * using the small formatters at the top, which pass figures through SafeFigure under a readable
 * name. Game rules are asked of core::Economy and the player's operations instead of being
 * repeated. ReserveSlotCurrencies yields a currency list of the kind ViewCentralBank takes as its
 * slots.
 */
#include "ui/policy/PolicyViews.h"

#include "content/ContentRecords.h"
#include "core/Economy.h"
#include "core/GameManager.h"
#include "core/PlayerOperations.h"
#include "ui/Figures.h"
#include "ui/Helpers.h"
#include "ui/NumberCulture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace gameui {

namespace {
std::string Money(float v, const char* what) {
    // The fraction is cut, not rounded: 1999.9 reads as 1999.
    return "$ " + FormatWith(static_cast<double>(std::trunc(SafeFigure(v, what))), "N0", NumberCulture::Current());
}
std::string Percent(float v, const char* what, const char* format, const NumberCulture& culture) {
    // Takes a fraction, not a percentage: the P formats multiply by 100, so 0.125 with P1 reads as
    // 12.5 %.
    return FormatWith(SafeFigure(v, what, 1e6f), format, culture);
}
// A change with its sign, in percent of one decimal ("+0.4 %", "-1.2 %").
std::string SignedPercent(float v) {
    const std::string s =
        FormatWith(std::fabs(SafeFigure(v, "inflation trend", 1e6f)), "P1", NumberCulture::Invariant());
    // The number is formatted without its sign and the sign is put in front, so a rise shows a
    // plus as well. Zero also gets a plus.
    return (v < 0 ? "-" : "+") + s;
}
std::string Small(float v, const char* what) {
    // The sign is dropped because the sentence around the figure says up or down. One to three
    // decimals are shown: 2 gives 2.0 and 0.125 stays 0.125.
    return FormatWith(std::fabs(SafeFigure(v, what, 1e6f)), "0.0##", NumberCulture::Current());
}
// A colour whose alpha is zero or less is taken as opaque, or its slice would be invisible.
engine::Color ToColor(const core::ColorData& c) { return {c.R, c.G, c.B, c.A > 0 ? c.A : 1.0f}; }
}  // namespace

std::string RateCaption(float rate) { return Percent(rate, "policy rate", "P1", NumberCulture::Invariant()); }

GovernmentView ViewGovernment(const core::LevelState& level, const core::FractionData& fraction) {
    GovernmentView v;
    // Without a player the view stays at its defaults, so callers get empty texts and no error.
    if (!level.Player) return v;
    const core::PlayerState& p = *level.Player;
    v.IndividualTax = RateCaption(p.IndividualTaxRate);
    v.CorporateTax = RateCaption(p.CorporateTaxRate);
    v.KeyRate = RateCaption(p.KeyRate);
    v.TaxIncome = Money(p.TaxIncome(), "player's tax income");
    v.TradeIncome = "$ " + Helpers::FormatNumber(
                               static_cast<long long>(std::trunc(SafeFigure(p.TradeIncome, "player's trade income"))),
                               Helpers::NUMBER_FORMAT_N0);
    const core::CountryState* home = level.FindCountry(p.CountryId);
    // A home country that cannot be found shows a wealth of zero.
    v.HouseholdWealth = Money(home ? home->Wealth : 0.0f, "home market's wealth");
    v.CompanyWelfare = Money(p.CompanyWelfare(), "player's company welfare");
    v.ProductionFactor =
        FormatWith(SafeFigure(p.ProductionFactor, "player's production factor", 1e9f), "N1", NumberCulture::Current());
    const float ci = SafeFigure(p.CurrentInflation(), "player's inflation", 1e6f);
    v.Inflation = Percent(ci, "player's inflation", "P1", NumberCulture::Invariant());
    // The bar is full at an inflation of 100%: 0.35 fills about a third, and anything above 1
    // stays at 1 while the text still gives the real figure.
    v.InflationFill = std::clamp(ci, 0.0f, 1.0f);
    v.InflationTrend = {
        "GameScreen/Goverment/InflationTrend",
        {SignedPercent(core::Economy::InflationTrend(p, fraction.A(), fraction.B(), fraction.NeutralKeyRate()))}};
    // What the day's end will do to production at this inflation, by the rule itself.
    core::PlayerState copy = p;
    // The rule changes the state it is given, so it must run on the copy; on p's own player it
    // would be an extra day's end.
    core::Economy::DayEndAdjustments(copy, {});
    // Positive when the day's end lowers production: a factor of 5 falling to 4.8 is a loss of
    // 0.2. No change or a rise gives no warning.
    const float loss = p.ProductionFactor - copy.ProductionFactor;
    // The cap is tested first, so at the cap its warning replaces the one about lost production.
    // Only one warning fits the view.
    if (ci >= core::INFLATION_MAX)
        v.InflationWarning = {"GameScreen/Goverment/InflationAtCap",
                              {Percent(core::INFLATION_MAX, "cap", "P0", NumberCulture::Invariant())}};
    else if (loss > 0)
        v.InflationWarning = {"GameScreen/Goverment/InflationCostsProduction", {Small(loss, "production loss")}};
    return v;
}

std::vector<TermText> PolicyHint(const core::PolicyForecast& f, core::PolicyRate rate) {
    std::vector<TermText> parts;
    // The key rate has hints of its own and returns early, so tax income, wealth and unemployment
    // are not mentioned for it.
    if (rate == core::PolicyRate::KeyRate) {
        // The term carries the direction, so a falling trend is negated before formatting: -0.012
        // reads as down by 1.2 %.
        if (f.InflationTrend > 0)
            parts.push_back({"GameScreen/Goverment/Hint/InflationUp",
                             {Percent(f.InflationTrend, "trend", "P1", NumberCulture::Invariant())}});
        else if (f.InflationTrend < 0)
            parts.push_back({"GameScreen/Goverment/Hint/InflationDown",
                             {Percent(-f.InflationTrend, "trend", "P1", NumberCulture::Invariant())}});
        else
            parts.push_back({"GameScreen/Goverment/Hint/InflationSteady", {}});
        // Only a weekly fall in production is named; Small removes the minus sign.
        if (f.WeeklyProductionChange < 0)
            parts.push_back(
                {"GameScreen/Goverment/Hint/ProductionWeekly", {Small(f.WeeklyProductionChange, "weekly production")}});
        return parts;
    }
    // Comes first for either tax; the effects that follow are added only when they are not zero.
    parts.push_back({"GameScreen/Goverment/Hint/TaxIncome", {Money(f.TaxIncome, "forecast tax income")}});
    if (rate == core::PolicyRate::CorporateTax && f.ProductionChange > 0)
        parts.push_back({"GameScreen/Goverment/Hint/ProductionUp", {Small(f.ProductionChange, "production change")}});
    else if (rate == core::PolicyRate::CorporateTax && f.ProductionChange < 0)
        parts.push_back({"GameScreen/Goverment/Hint/ProductionDown", {Small(f.ProductionChange, "production change")}});
    if (rate == core::PolicyRate::IndividualTax) {
        if (f.WealthChange > 0)
            parts.push_back({"GameScreen/Goverment/Hint/WealthUp", {Small(f.WealthChange, "wealth change")}});
        else if (f.WealthChange < 0)
            parts.push_back({"GameScreen/Goverment/Hint/WealthDown", {Small(f.WealthChange, "wealth change")}});
    }
    // The household tax names only the unemployment it causes itself; the corporate tax acts on
    // unemployment at every value, so it names the day's whole change.
    const float unemployment = rate == core::PolicyRate::IndividualTax ? f.UnemploymentByRate : f.UnemploymentChange;
    // Only the direction is told, with no figure, and a change of exactly zero adds no line.
    if (unemployment > 0)
        parts.push_back({"GameScreen/Goverment/Hint/UnemploymentUp", {}});
    else if (unemployment < 0)
        parts.push_back({"GameScreen/Goverment/Hint/UnemploymentDown", {}});
    return parts;
}

namespace {
std::vector<ChartEntry> TopThree(std::vector<std::pair<ChartEntry, float>> all) {
    // A stable sort keeps equal shares in their incoming order, so tied countries do not change
    // places from one call to the next.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<ChartEntry> out;
    for (size_t i = 0; i < all.size() && i < 3; ++i) out.push_back(all[i].first);
    return out;
}
ChartEntry Entry(TermText caption, float share, engine::Color color) {
    // The slice and its caption use the same limited share, so the text cannot contradict the
    // picture.
    share = std::clamp(SafeFigure(share, "chart share", 1.0f), 0.0f, 1.0f);
    return {{share, color}, std::move(caption), FormatWith(share, "P0", NumberCulture::Current())};
}
}  // namespace

// Lists the three largest market shares and gathers the rest under one grey entry. The raw share
// travels beside each entry because TopThree sorts by it. With no player and the home market asked
// for, the list is empty and the grey entry takes the whole pie.
std::vector<ChartEntry> MarketChart(const core::LevelState& level, bool global) {
    std::vector<std::pair<ChartEntry, float>> all;
    float taken = 0;
    auto term = [](core::CountryId id) { return TermText{fmt::format("Countries/{}/Title", core::EnumName(id)), {}}; };
    if (global) {
        for (const core::UserState* u : level.AllUsers()) {
            if (!u) continue;
            all.push_back({Entry(term(u->CountryId), u->GlobalMarketShare, ToColor(u->Color())), u->GlobalMarketShare});
        }
    } else if (level.Player) {
        const core::CountryState* home = level.FindCountry(level.Player->CountryId);
        for (const core::UserState* u : level.AllUsers()) {
            // A country without a share in the home market, or a missing home market, gives null
            // and adds no entry.
            const core::MarketShare* m = home && u ? home->FindShare(u->CountryId) : nullptr;
            if (m) all.push_back({Entry(term(u->CountryId), m->Rate, ToColor(u->Color())), m->Rate});
        }
    }
    auto out = TopThree(std::move(all));
    for (const auto& e : out) taken += e.Slice.Share;
    // Shares of 0.45, 0.25 and 0.15 leave 0.15 for the others. The small margin keeps float
    // rounding from adding an entry of 0 %.
    if (taken < 0.999f)
        out.push_back(Entry({"CommonUI/CountryPopup/DiagramOthers", {}}, 1.0f - taken, engine::Rgb(0x999999)));
    return out;
}

const std::vector<core::CurrencyType>& DefaultReserveCurrencies() {
    using C = core::CurrencyType;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<C> list{C::DollarsUS, C::Euros, C::Yuans, C::Yens, C::Pounds, C::Francs};
    return list;
}

// Fills six slots in order of preference: the player's own currency, those of the other users in
// list order, then the defaults. The first slot is therefore the player's own whenever his country
// has a currency.
std::vector<core::CurrencyType> ReserveSlotCurrencies(const core::LevelState& level, core::GameManager& manager,
                                                      const std::vector<core::CurrencyType>& defaults) {
    auto currencyOf = [&](core::CountryId id) -> std::optional<core::CurrencyType> {
        const core::CountryData* c = manager.GetCountry(id);
        // An unknown country and one without a currency are treated alike: they offer nothing for
        // a slot.
        if (!c || !c->Currency()) return std::nullopt;
        return c->Currency()->Type();
    };
    std::vector<core::CurrencyType> used;
    auto isUsed = [&](core::CurrencyType t) { return std::find(used.begin(), used.end(), t) != used.end(); };
    used.push_back(level.Player ? currencyOf(level.Player->CountryId).value_or(core::CurrencyType::Wons)
                                : core::CurrencyType::Wons);
    // Each pass adds exactly one currency, so the loop ends even when no unused one is left. With
    // three different currencies among the users, the last three slots come from the defaults.
    while (used.size() < 6) {
        std::optional<core::CurrencyType> next;
        for (const core::UserState* u : level.AllUsers()) {
            auto c = u ? currencyOf(u->CountryId) : std::nullopt;
            if (c && !isUsed(*c)) {
                next = c;
                break;
            }
        }
        if (!next)
            for (auto d : defaults)
                if (!isUsed(d)) {
                    next = d;
                    break;
                }
        // The first currency of all, even when it is already in a slot.
        used.push_back(next.value_or(core::CurrencyType::Wons));
    }
    return used;
}

CentralBankView ViewCentralBank(const core::LevelState& level, core::GameManager& manager,
                                core::PlayerOperations& operations, const std::vector<core::CurrencyType>& slots) {
    CentralBankView v;
    if (!level.Player) return v;
    const core::PlayerState& p = *level.Player;
    auto money = [](long long value) { return "$ " + FormatWith(value, "N0", NumberCulture::Current()); };
    v.Reserves = money(p.ReservesTotal());
    for (auto c : slots) {
        ReserveSlotView s;
        s.Currency = c;
        s.NameTerm = "Currencies/" + core::EnumName(c);
        // Stays zero for a currency the player holds no reserve of, so its slot is still listed.
        long long value = 0;
        for (const auto& r : p.Reserves)
            if (r.CurrencyType == c) value = r.Value;
        s.Value = money(value);
        // The flag is derived from the refusal, so a slot cannot be open for buying and give a
        // reason against it. Selling works the same way.
        s.BuyRefusal = operations.CanBuyReserve(c);
        s.CanBuy = s.BuyRefusal == core::Refusal::None;
        s.SellRefusal = operations.CanSellReserve(c);
        s.CanSell = s.SellRefusal == core::Refusal::None;
        v.Slots.push_back(std::move(s));
    }
    auto row = [](const core::UserState& u) {
        return InflationRowView{fmt::format("Countries/{}/Title", core::EnumName(u.CountryId)),
                                Percent(u.CurrentInflation(), "inflation", "P0", NumberCulture::Current())};
    };
    v.Player = row(p);
    for (const auto& e : level.Enemies)
        if (e && e->GlobalMarketShare > 0) v.Rivals.push_back(row(*e));
    // An unknown fraction leaves the trend empty, since its formula needs the fraction's figures.
    if (const core::FractionData* f = manager.GetFraction(level.FractionId))
        v.InflationTrend = {"GameScreen/Goverment/InflationTrend",
                            {SignedPercent(core::Economy::InflationTrend(p, f->A(), f->B(), f->NeutralKeyRate()))}};
    // The pie of the three largest reserves.
    std::vector<core::ReserveState> reserves = p.Reserves;
    // Works on a copy, so the player's own reserves keep their order.
    std::stable_sort(reserves.begin(), reserves.end(), [](const auto& a, const auto& b) { return a.Value > b.Value; });
    const int total = p.ReservesTotal();
    for (size_t i = 0; i < reserves.size() && i < 3; ++i) {
        const core::CurrencyData* cd = manager.GetCurrency(reserves[i].CurrencyType);
        // A total of zero would divide by zero, so every share becomes 0. Otherwise 600 out of
        // 1000 gives 0.6. Unlike MarketChart, no entry for the rest is added, so the slices may
        // leave part of the circle open.
        const float share = total > 0 ? static_cast<float>(reserves[i].Value) / static_cast<float>(total) : 0.0f;
        v.Chart.push_back(Entry({"Currencies/" + core::EnumName(reserves[i].CurrencyType), {}}, share,
                                cd ? ToColor(cd->Color()) : engine::Rgb(0x999999)));
    }
    return v;
}

}  // namespace gameui
