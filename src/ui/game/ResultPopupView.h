#pragma once

#include "state/GameState.h"
#include "state/LevelTypes.h"
#include "ui/game/GameScreenView.h"

#include <string>

namespace gameui::game {

// What the result popup shows at the end of a level.
struct ResultPopupView {
    std::string IconName;  // the faction's icon name in the icon table
    std::string TitleTerm;
    TermText Desc;         // the text term with the player's country name term as {0}
    TermText IncomeTotal;  // "$" and the all-time income in plain digits
    TermText Growth;       // purchased ÷ all perks × 0.7 in "0.##" and " %"
    TermText Time;         // hh:mm:ss of the time played (whole days not shown)
};

// The argument of the growth line: (bought ÷ all) × 0.7 in the device's culture, "0.##".
std::string GrowthFigure(const core::UserState& player);
// "{0:D2}:{1:D2}:{2:D2}" of the hours (0 to 23), minutes and seconds of the seconds played.
std::string PlayedTime(long long secondsFromStart);

ResultPopupView MakeResultPopupView(const core::LevelState& level, const std::string& factionIcon,
                                    core::GameResultType result);

}  // namespace gameui::game
