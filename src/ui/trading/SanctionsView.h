#pragma once

#include "content/ContentEnums.h"
#include "state/LevelTypes.h"

#include <array>
#include <string>
#include <vector>

namespace core {
class LevelController;
class PlayerOperations;
}  // namespace core

namespace gameui {

// A text of a term with its arguments, translated when shown.
struct MessageText {
    std::string Term;
    std::vector<std::string> Args;
};

// The sanctions window's three buttons for one country: each sanction's caption, whether the
// player operations allow it now, and, when they do not, why (a short status under the button).
struct SanctionsView {
    struct Button {
        core::SanctionsType Type = core::SanctionsType::ImportRestrictions;
        std::string CaptionTerm;
        bool Enabled = false;
        std::string StatusTerm;  // empty while it may be applied
    };

    core::CountryId Country = core::CountryId::US;
    std::string TitleTerm;
    std::array<Button, 3> Buttons;

    static SanctionsView Of(core::PlayerOperations& ops, core::CountryId country);

    static std::string CaptionTerm(core::SanctionsType type);
    // What the window says when the sanction has been applied, with the translated country name
    // and sanction caption.
    static MessageText Applied(core::SanctionsType type, const std::string& country, const std::string& caption);
    // What it says when the country has retaliated; for an import restriction, whether the
    // country still trades with the player's picks the milder text or the embargo one.
    static MessageText Retaliation(core::SanctionsType type, bool stillTrades, const std::string& country,
                                   const std::string& caption);
};

const char* SanctionsTypeName(core::SanctionsType type);

}  // namespace gameui
