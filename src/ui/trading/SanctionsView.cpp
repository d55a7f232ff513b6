/*
 * Turns the rules for sanctions into what the interface shows, as localization terms and flags
 * without any widgets. Of asks the player operations about each sanction and maps a refusal to a
 * status term. Applied and Retaliation choose the message for a sanction's two later moments and
 * leave translation to the caller.
 */
#include "ui/trading/SanctionsView.h"

#include "core/PlayerOperations.h"

#include <fmt/format.h>

namespace gameui {

// The name is part of the caption's term and is also used to find a sanction's button in its
// window, so a change here must be made in both places.
const char* SanctionsTypeName(core::SanctionsType type) {
    switch (type) {
        case core::SanctionsType::ImportRestrictions:
            return "ImportRestrictions";
        case core::SanctionsType::FreezeAssets:
            return "FreezeAssets";
        case core::SanctionsType::FundingBan:
            return "FundingBan";
    }
    // Reached only by a value outside the three cases above.
    return "ImportRestrictions";
}

std::string SanctionsView::CaptionTerm(core::SanctionsType type) {
    return fmt::format("CommonUI/Sanctions/{}", SanctionsTypeName(type));
}

SanctionsView SanctionsView::Of(core::PlayerOperations& ops, core::CountryId country) {
    SanctionsView v;
    v.Country = country;
    v.TitleTerm = fmt::format("Countries/{}/Title", core::EnumName(country));
    // The order here is the order of the buttons, and the count must match the loop and the size
    // of Buttons.
    const core::SanctionsType types[] = {core::SanctionsType::ImportRestrictions, core::SanctionsType::FreezeAssets,
                                         core::SanctionsType::FundingBan};
    for (size_t i = 0; i < 3; ++i) {
        Button& b = v.Buttons[i];
        b.Type = types[i];
        b.CaptionTerm = CaptionTerm(types[i]);
        const core::Refusal why = ops.CanApplySanction(country, types[i]);
        // Enabled and an empty StatusTerm go together: every refusal below sets a status.
        b.Enabled = why == core::Refusal::None;
        switch (why) {
            case core::Refusal::None:
                break;
            case core::Refusal::NotInHomeMarket:
                b.StatusTerm = "CommonUI/Sanctions/NotCompetitor";
                break;
            // An import restriction is "applied" only while its answer is awaited.
            case core::Refusal::AlreadyApplied:
                b.StatusTerm = types[i] == core::SanctionsType::ImportRestrictions ? "CommonUI/Sanctions/Pending"
                                                                                   : "CommonUI/Sanctions/Applied";
                break;
            case core::Refusal::Pending:
                b.StatusTerm = "CommonUI/Sanctions/Pending";
                break;
            default:
                b.StatusTerm = "CommonUI/Sanctions/Unavailable";
                break;
        }
    }
    return v;
}

// The general text takes the caption first and the country second; Retaliation passes them the
// other way round, so the translations' placeholders depend on this order.
MessageText SanctionsView::Applied(core::SanctionsType type, const std::string& country, const std::string& caption) {
    if (type == core::SanctionsType::ImportRestrictions) return {"CommonUI/ImportRestrictions/In", {country}};
    return {"CommonUI/Sanctions/In", {caption, country}};
}

MessageText SanctionsView::Retaliation(core::SanctionsType type, bool stillTrades, const std::string& country,
                                       const std::string& caption) {
    if (type == core::SanctionsType::ImportRestrictions)
        return {stillTrades ? "CommonUI/ImportRestrictions/Out" : "CommonUI/ImportRestrictions/Embargo", {country}};
    return {"CommonUI/Sanctions/Out", {country, caption}};
}

}  // namespace gameui
