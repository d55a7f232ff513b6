#pragma once

#include "engine/ui/Screen.h"
#include "ui/trading/SanctionsView.h"

#include <array>
#include <functional>

namespace core {
class GameManager;
class LevelController;
}  // namespace core

namespace engine::ui {
class Button;
class Label;
class ScreenStack;
}  // namespace engine::ui

namespace gameui {

// A short message of the sanctions: a title, a text and OK. Its close button and OK only hide
// it. `name` tells the applied sanction's message from the answer's.
class UISanctionResultWindow : public engine::ui::Screen {
public:
    static constexpr const char* APPLIED = "SanctionApplied";
    static constexpr const char* ANSWER = "SanctionAnswer";

    UISanctionResultWindow(std::string name, std::string title, std::string text);
};

// The sanctions window for one country: import restrictions, freeze of assets and a funding
// ban, each through the player operations (which say when one is not available and why: shown
// under its button). A tap disables its button at once and shows the applied sanction's
// message; the answer comes after 10 s of real time (the level's OnSanctionAnswered), and then
// import restrictions may be applied again. The retaliation's message is shown by whoever
// watches the answers (TradingFlow), so it also comes after this window has closed.
class UISanctionsWindow : public engine::ui::Screen {
public:
    static constexpr const char* NAME = "SanctionsWindow";

    UISanctionsWindow(core::LevelController& level, core::GameManager& manager, core::CountryId country,
                      std::function<void()> onClose = nullptr);

    core::CountryId Country() const { return _country; }
    const SanctionsView& View() const { return _view; }

protected:
    void OnClosed() override;

private:
    void Refresh();
    void Apply(size_t index);

    core::LevelController& _level;
    core::GameManager& _manager;
    core::CountryId _country;
    std::function<void()> _onClose;
    SanctionsView _view;
    engine::ui::Label* _title = nullptr;
    std::array<engine::ui::Button*, 3> _buttons{};
    std::array<engine::ui::Label*, 3> _status{};
};

}  // namespace gameui
