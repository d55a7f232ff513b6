#include "content/FixedTerms.h"

#include <fmt/format.h>

namespace core {

namespace {
std::vector<FixedTerm> MakeFixedTerms() {
    std::vector<FixedTerm> t = {
        {"CommonUI/CountryPopup/DiagramOthers", 0},
        {"CommonUI/CountryPopup/TradeButton", 0},
        {"CommonUI/CountryPopup/TradeButtonRequired", 1},
        {"CommonUI/DiagramDropdown/GlobalMarketLabel", 0},
        {"CommonUI/DiagramDropdown/YourCountryLabel", 0},
        {"GameScreen/CountryInfoPanel/TitleDefault", 0},
        {"CommonUI/FractionInfo/AcceptButton/Play", 0},
        {"CommonUI/FractionInfo/AcceptButton/AddedSoon", 0},
        {"CommonUI/FractionInfo/Population", 1},
        {"CommonUI/FractionInfo/GDP", 1},
        {"CommonUI/FractionInfo/Currency", 1},
        {"CommonUI/FractionInfo/TradeBlocks", 1},
        {"CommonUI/FractionInfo/Difficulty", 0},
        {"CommonUI/Sanctions/ImportRestrictions", 0},
        {"CommonUI/Sanctions/FreezeAssets", 0},
        {"CommonUI/Sanctions/FundingBan", 0},
        {"CommonUI/Sanctions/CancelImportRestrictions", 0},
        {"CommonUI/ImportRestrictions/In", 1},
        {"CommonUI/ImportRestrictions/Out", 1},
        {"CommonUI/ImportRestrictions/Embargo", 1},
        {"CommonUI/Sanctions/In", 2},
        {"CommonUI/Sanctions/Out", 2},
        {"CommonUI/Trade/Processing/Title", 0},
        {"CommonUI/Trade/Processing/Desc", 0},
        {"CommonUI/Trade/Success/Title", 0},
        {"CommonUI/Trade/Success/Desc", 0},
        {"CommonUI/Trade/Failure/Title", 0},
        {"CommonUI/Trade/Failure/Desc", 0},
        {"CommonUI/InfoWindow/Science/Title", 0},
        {"CommonUI/InfoWindow/Science/Desc", 0},
        {"CommonUI/InfoWindow/Production/Title", 0},
        {"CommonUI/InfoWindow/Production/Desc", 0},
        {"CommonUI/InfoWindow/Goverment/Title", 0},
        {"CommonUI/InfoWindow/Goverment/Desc", 0},
        {"GameScreen/Goverment/CentralBankButton", 0},
        {"CommonUI/InfoWindow/CentralBank/Desc", 0},
        {"GameScreen/ScienceStat", 0},
        {"GameScreen/ProductionStat", 0},
        {"CommonUI/ResultWindow/Victory/Title", 0},
        {"CommonUI/ResultWindow/Victory/Desc", 1},
        {"CommonUI/ResultWindow/Defeat/Title", 0},
        {"CommonUI/ResultWindow/Defeat/Desc", 1},
        {"CommonUI/ResultWindow/Default/Desc", 1},
        {"CommonUI/ResultWindow/IncomeTotal", 1},
        {"CommonUI/ResultWindow/GDP", 1},
        {"CommonUI/ResultWindow/Time", 1},
        {"Tutorial/EndTutorial/Window01/Desc", 0},
        {"Tutorial/FirstChangeKeyrate", 0},
        {"Tutorial/Science/Window01/Desc", 0},
        {"Tutorial/Production/Window01/Desc", 0},
    };
    for (int i = 1; i <= 7; ++i) t.push_back({fmt::format("Tutorial/FirstEnter/Window{:02}/Desc", i), 0});
    for (int i = 1; i <= 5; ++i) t.push_back({fmt::format("Tutorial/Government/Window{:02}/Desc", i), 0});
    // The entries of the how-to-play screen, a title and a text each.
    for (const char* entry : {"Goal", "Markets", "Economy", "Perks", "News", "Sanctions"}) {
        t.push_back({fmt::format("CommonUI/HowToPlay/{}/Title", entry), 0});
        t.push_back({fmt::format("CommonUI/HowToPlay/{}/Desc", entry), 0});
    }
    return t;
}
}  // namespace

const std::vector<FixedTerm>& FixedTerms() {
    static const std::vector<FixedTerm> terms = MakeFixedTerms();
    return terms;
}

}  // namespace core
