/*
 * Sets up two negotiations over the shared NegotiationWindow. Each constructor stores its close
 * callback first, then sends its request through the player operations and hands the result to
 * Begin; the reply arrives in OnAnswer.
 */
#include "ui/trading/UITradingWindow.h"

#include "core/LevelController.h"
#include "core/PlayerOperations.h"

namespace gameui {

UITradingWindow::UITradingWindow(core::LevelController& level, core::GameManager& manager, core::CountryId country,
                                 std::function<void(bool, core::CountryId)> onClose)
    : NegotiationWindow(NAME, level, manager, country, NegotiationView::Turn::OncePerNegotiation) {
    core::LevelController* controller = &level;
    // The country is looked up when the window closes, not when it opens, so an agreement granted
    // meanwhile counts. A country that is not found gives false.
    SetOnClosed([controller, country, onClose] {
        if (!onClose) return;
        const core::CountryState* state = controller->Level().FindCountry(country);
        onClose(state && controller->CanShowTradeButton(*state), country);
    });
    core::PlayerOperations ops(level, manager);
    Begin(ops.RequestTradeAgreement(country, [this](bool granted) { OnAnswer(granted); }));
}

UICancelRestrictionsWindow::UICancelRestrictionsWindow(core::LevelController& level, core::GameManager& manager,
                                                       core::CountryId country, std::function<void()> onClose)
    : NegotiationWindow(NAME, level, manager, country, NegotiationView::Turn::EveryTwoSeconds) {
    SetOnClosed(std::move(onClose));
    // Paused before the request goes out, so the negotiation starts with the game already standing
    // still.
    level.SetGameSpeed(core::GameSpeedState::Paused);
    core::PlayerOperations ops(level, manager);
    Begin(ops.RequestLiftImportRestrictions(country, [this](bool granted) { OnAnswer(granted); }));
}

}  // namespace gameui
