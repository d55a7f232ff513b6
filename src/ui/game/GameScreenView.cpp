/*
 * Builds the texts and colours the game screen displays, without drawing anything.
 * GlobalMarketRanking picks the leaders and RankingText joins them into one string; the other
 * functions turn a value into a caption, a statistic line or a chart colour. Terms stay
 * untranslated except in RankingText, which is handed the localization.
 */
#include "ui/game/GameScreenView.h"

#include "content/ContentEnums.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "ui/Figures.h"
#include "ui/Helpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace gameui::game {

std::vector<RankingLine> GlobalMarketRanking(const core::LevelState& level) {
    std::vector<const core::UserState*> users(level.AllUsers().begin(), level.AllUsers().end());
    // NaN shares sort last, so a damaged rival never pushes a sound one out of the four.
    auto key = [](const core::UserState* u) { return std::isnan(u->GlobalMarketShare) ? -1.0f : u->GlobalMarketShare; };
    // Comparing NaN directly would break the strict ordering the sort requires, so both sides go
    // through key.
    std::stable_sort(users.begin(), users.end(),
                     [&](const core::UserState* a, const core::UserState* b) { return key(a) > key(b); });
    std::vector<RankingLine> lines;
    // Equal shares still get successive ranks, such as 1 and 2, and fewer than four competitors
    // give fewer lines.
    for (size_t i = 0; i < users.size() && i < 4; ++i)
        lines.push_back({static_cast<int>(i + 1),
                         fmt::format("Countries/{}/Title", core::EnumName(users[i]->CountryId)),
                         Figures::Rate(users[i]->GlobalMarketShare, "world market share in the ranking")});
    return lines;
}

std::string RankingText(const std::vector<RankingLine>& lines, const engine::Localization& loc) {
    std::string out;
    for (auto& l : lines)
        out += loc.Format("{0}. {1} {2}<br>", {std::to_string(l.Rank), loc.Translate(l.CountryTerm), l.ShareText});
    return out;
}

// Meeting the minimum exactly is enough. With a minimum of 42.5, a quality of 42.5 gives the plain
// caption and 42.4 the one with "42.5" as its argument; a NaN quality fails the comparison and
// also gets the second.
TermText TradeButtonCaption(float playerQC, float countryQCMin) {
    if (playerQC >= countryQCMin) return {"CommonUI/CountryPopup/TradeButton", {}};
    return {"CommonUI/CountryPopup/TradeButtonRequired", {fmt::format("{}", countryQCMin)}};
}

PerksStatView MakePerksStatView(const core::UserState& player, bool isScience) {
    PerksStatView v;
    if (isScience) {
        v.CaptionTerm = "GameScreen/ScienceStat";
        v.IconName = "PerksStat/Science";
        v.Value =
            Figures::Money(player.QC, "player quality", Helpers::NUMBER_FORMAT_N1, Helpers::NumProviderInvariant());
        v.InfoTitleTerm = "CommonUI/InfoWindow/Science/Title";
        v.InfoDescTerm = "CommonUI/InfoWindow/Science/Desc";
    } else {
        v.CaptionTerm = "GameScreen/ProductionStat";
        v.IconName = "PerksStat/Production";
        v.Value = Figures::Compact(player.Price, "player price", Helpers::NUMBER_FORMAT_N0);
        v.InfoTitleTerm = "CommonUI/InfoWindow/Production/Title";
        v.InfoDescTerm = "CommonUI/InfoWindow/Production/Desc";
    }
    return v;
}

std::string DiagramSwitchTerm(bool isGlobalDiagram) {
    return isGlobalDiagram ? "CommonUI/DiagramDropdown/GlobalMarketLabel" : "CommonUI/DiagramDropdown/YourCountryLabel";
}

core::ColorData CompetitorColor(const core::UserState& user, size_t index) {
    const core::ColorData& c = user.Color();
    // An alpha under 0.01 counts as having no colour, since such a slice would be all but
    // invisible.
    const bool sound =
        std::isfinite(c.R) && std::isfinite(c.G) && std::isfinite(c.B) && std::isfinite(c.A) && c.A >= 0.01f;
    if (sound) return c;
    // The colour-blind-safe rival set, most distinct first.
    static const std::uint32_t palette[] = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442,
                                            0x0072B2, 0xD55E00, 0xCC79A7, 0x999999};
    // The palette repeats after eight entries: index 9 takes entry 1, 0x56B4E9. A competitor keeps
    // its fallback colour only if callers pass the same index for it each time.
    const std::uint32_t rgb = palette[index % std::size(palette)];
    if (engine::Log::FirstTime(fmt::format("competitor-colour:{}", core::EnumName(user.CountryId))))
        engine::Log::Warning("The competitor {} has no colour; the charts use #{:06X}", core::EnumName(user.CountryId),
                             rgb);
    // Splits the number into bytes: 0xE69F00 gives 230, 159 and 0, or about 0.90, 0.62 and 0, at
    // full opacity.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

}  // namespace gameui::game
