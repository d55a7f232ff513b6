#pragma once

#include "core/RealTimeWait.h"
#include "engine/ui/Screen.h"
#include "ui/trading/NegotiationView.h"

#include <functional>

namespace core {
class GameManager;
class LevelController;
}  // namespace core

namespace engine::ui {
class Button;
class Label;
class Node;
}  // namespace engine::ui

namespace gameui {

// A code point of the icon font as the text of a label.
std::string IconText(char32_t codePoint);

// A window that negotiates with one country on real time: the title and description of its
// state, the country's name, a turning icon and dots while processing; success or failure with
// their sounds; closing only once answered (close button, back and the backdrop alike). The
// negotiation itself is the player operations' (the window holds its ticket: a window that goes
// before the answer ends it silently). `onClosed` runs once the window has gone.
class NegotiationWindow : public engine::ui::Screen {
public:
    NegotiationWindow(std::string name, core::LevelController& level, core::GameManager& manager,
                      core::CountryId country, NegotiationView::Turn turn);

    TradingStateType State() const { return _view.State(); }
    core::CountryId Country() const { return _country; }
    // Shows a state as the answer would (galleries and checks); the game is not touched.
    void ShowState(TradingStateType state);

    bool OnBack() override;
    bool Update(float dt) override;

protected:
    // Starts the negotiation (the subclass's request); a refused one shows failure at once.
    void Begin(core::NegotiationTicket ticket);
    void OnAnswer(bool granted);
    void SetOnClosed(std::function<void()> onClosed) { _onClosed = std::move(onClosed); }
    void OnClosed() override;

    core::LevelController& _level;
    core::GameManager& _manager;
    core::CountryId _country;

private:
    void Refresh();
    void TryClose();

    NegotiationView _view;
    core::NegotiationTicket _ticket;
    std::function<void()> _onClosed;
    engine::ui::Label* _title = nullptr;
    engine::ui::Label* _desc = nullptr;
    engine::ui::Label* _icon = nullptr;
    engine::ui::Button* _close = nullptr;
    int _shownDots = -1;
};

}  // namespace gameui
