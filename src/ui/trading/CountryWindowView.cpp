/*
 * Reads one country's market from the running level into a plain snapshot: first the buttons and
 * their captions, then the pie slices. It changes nothing itself, so the snapshot goes stale when
 * the level moves on and has to be built again. The level must have a player.
 */
#include "ui/trading/CountryWindowView.h"

#include "core/GameManager.h"
#include "core/LevelController.h"
#include "core/PlayerOperations.h"
#include "ui/game/GameScreenView.h"

#include <fmt/format.h>
#include <algorithm>

namespace gameui {

CountryWindowView CountryWindowView::Of(core::LevelController& level, core::PlayerOperations& ops,
                                        core::CountryId country) {
    CountryWindowView v;
    v.Country = country;
    v.TitleTerm = fmt::format("Countries/{}/Title", core::EnumName(country));
    core::LevelState& state = level.Level();
    const core::CountryId me = state.Player->CountryId;
    const core::CountryState* market = state.FindCountry(country);
    // An unknown market keeps just its country and title: no slices, and the buttons stay at their
    // disabled defaults.
    if (!market) return v;
    const core::CountryState* home = state.FindCountry(me);
    const bool own = country == me;
    v.ShowTrade = !own;
    v.TradeIsLift = !own && home && home->FindEmbargo(country);
    v.TradeTerm = v.TradeIsLift ? "CommonUI/Sanctions/CancelImportRestrictions" : "CommonUI/CountryPopup/TradeButton";
    // The same caption as the game screen's trade button: the quality asked for when it is short.
    if (const core::CountryData* data = ops.Manager().GetCountry(country); data && !v.TradeIsLift) {
        const game::TermText caption = game::TradeButtonCaption(state.Player->QC, data->QCMin());
        v.TradeTerm = caption.Term;
        v.TradeArgs = caption.Args;
    }
    // For the player's own country neither check runs, as ShowTrade is already false.
    v.TradeEnabled = v.ShowTrade && (v.TradeIsLift ? ops.CanLiftImportRestrictions(country)
                                                   : ops.CanRequestTradeAgreement(country)) == core::Refusal::None;
    v.SanctionsEnabled = !own;
    v.CitiesEnabled = true;

    std::vector<MarketSlice> all;
    // Shares of 0.05 % or less are dropped altogether and do not count towards "others".
    for (const core::MarketShare& s : market->MarketShare)
        if (s.Rate > 0.0005f) all.push_back({s.CountryId, s.Rate, s.CountryId == me, false});
    // Equal shares keep the market's own order, so their slices do not swap places.
    std::stable_sort(all.begin(), all.end(),
                     [](const MarketSlice& a, const MarketSlice& b) { return a.Rate > b.Rate; });
    // The country here is a mere filler; IsOthers marks the slice. A player ranked below the named
    // slices is summed in here, with no IsPlayer mark.
    MarketSlice others{core::CountryId::US, 0.0f, false, true};
    for (size_t i = 0; i < all.size(); ++i) {
        if (static_cast<int>(i) < MAX_NAMED)
            v.Slices.push_back(all[i]);
        else
            others.Rate += all[i].Rate;
    }
    // Shares 0.4, 0.25, 0.15, 0.1, 0.06 and 0.04 give four named slices and 0.1 for the rest,
    // which comes last whatever its size.
    if (others.Rate > 0.0f) v.Slices.push_back(others);
    return v;
}

}  // namespace gameui
