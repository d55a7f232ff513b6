/*
 * Prepares the texts of the result popup from the level state at the end of a game.
 * MakeResultPopupView chooses the title and description by result, then adds the income, the
 * growth from GrowthFigure and the time from PlayedTime as arguments of their terms.
 */
#include "ui/game/ResultPopupView.h"

#include "content/ContentEnums.h"
#include "engine/core/Log.h"
#include "engine/core/NumberCulture.h"

#include <fmt/format.h>

#include <cmath>

namespace gameui::game {

std::string GrowthFigure(const core::UserState& player) {
    int bought = 0;
    for (auto& p : player.Perks)
        if (p.State == core::PerkStateType::Purchased) ++bought;
    // The cast avoids whole-number division, and the empty check a division by zero. Ten of 20
    // perks give 0.35, all of them 0.7.
    const double growth = player.Perks.empty() ? 0.0 : static_cast<double>(bought) / player.Perks.size() * 0.7;
    // "0.##": at most two decimals, none shown when they are zero.
    std::string text = engine::FormatWith(growth, "F2", engine::NumberCulture::Current());
    const std::string& dec = engine::NumberCulture::Current().DecimalSeparator;
    // Zeros are cut only when a separator is present, so whole digits survive. "0.70" becomes
    // "0.7"; "0.00" shrinks to "0." and then loses the separator as well.
    if (size_t at = text.find(dec); at != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (text.size() >= dec.size() && text.compare(text.size() - dec.size(), dec.size(), dec) == 0)
            text.erase(text.size() - dec.size());
    }
    return text + " %";
}

std::string PlayedTime(long long secondsFromStart) {
    if (secondsFromStart < 0) {
        if (engine::Log::FirstTime("played-time-negative"))
            engine::Log::Warning("The time played ({} s) is negative; it shows as 00:00:00", secondsFromStart);
        // Left negative, the remainders below would be negative too.
        secondsFromStart = 0;
    }
    // Hours wrap at a full day: 90061 s is 25 h 1 min 1 s and shows as 01:01:01.
    const long long hours = (secondsFromStart / 3600) % 24;
    const long long minutes = (secondsFromStart / 60) % 60;
    const long long seconds = secondsFromStart % 60;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

ResultPopupView MakeResultPopupView(const core::LevelState& level, const std::string& factionIcon,
                                    core::GameResultType result) {
    ResultPopupView v;
    v.IconName = factionIcon;
    std::string textTerm;
    switch (result) {
        case core::GameResultType::Victory:
            v.TitleTerm = "CommonUI/ResultWindow/Victory/Title";
            textTerm = "CommonUI/ResultWindow/Victory/Desc";
            break;
        case core::GameResultType::Defeat:
            v.TitleTerm = "CommonUI/ResultWindow/Defeat/Title";
            textTerm = "CommonUI/ResultWindow/Defeat/Desc";
            break;
        case core::GameResultType::Default:
        // A value outside the enum gets the same texts as Default.
        default:
            v.TitleTerm = "CommonUI/ResultWindow/Defeat/Title";
            textTerm = "CommonUI/ResultWindow/Default/Desc";
            break;
    }
    // The player may be null; income then shows as $0 and growth as "0 %", while the time comes
    // from the level and needs no player.
    const core::PlayerState* player = level.Player.get();
    const std::string country = player ? fmt::format("Countries/{}/Title", core::EnumName(player->CountryId)) : "";
    // The country name is a term the screen translates before it fills {0}.
    v.Desc = {textTerm, {country}};
    v.IncomeTotal = {"CommonUI/ResultWindow/IncomeTotal", {fmt::format("${}", player ? player->AllTimeIncome : 0)}};
    v.Growth = {"CommonUI/ResultWindow/GDP", {player ? GrowthFigure(*player) : "0 %"}};
    v.Time = {"CommonUI/ResultWindow/Time", {PlayedTime(level.SecondsFromStart)}};
    return v;
}

}  // namespace gameui::game
