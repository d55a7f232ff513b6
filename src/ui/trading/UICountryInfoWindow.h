#pragma once

#include "engine/ui/Screen.h"
#include "ui/trading/CountryWindowView.h"

#include <functional>
#include <vector>

namespace core {
class GameManager;
class LevelController;
}  // namespace core

namespace engine::ui {
class Button;
class Column;
class Image;
class Label;
class Node;
}  // namespace engine::ui

namespace gameui {

// What the country window hands on; its owner decides what each does. All are optional.
struct CountryWindowActions {
    std::function<void()> onShow;                         // after every opening
    std::function<void(core::CountryId)> onTradingShow;   // the trade (or lift) button, window open
    std::function<void(core::CountryId)> onSanctionShow;  // once the sanctions button closed it
    std::function<void(core::CountryId)> onCitiesShow;    // the cities button
    std::function<void()> onClose;                        // once the close button closed it
};

// The country window over the globe: the country's name, a pie of its market refreshed every
// 2 s of real time, and the sanctions, trade (or lift import restrictions) and cities buttons.
// Their availability is the player operations' (CountryWindowView); the window refreshes them
// whenever the stats change and when Refresh() is called (after a trading window closed).
class UICountryInfoWindow : public engine::ui::Screen {
public:
    static constexpr const char* NAME = "CountryInfoWindow";
    static constexpr float DIAGRAM_SECONDS = 2.0f;

    UICountryInfoWindow(core::LevelController& level, core::GameManager& manager, core::CountryId country,
                        CountryWindowActions actions = {});

    core::CountryId Country() const { return _country; }
    const CountryWindowView& View() const { return _view; }
    // Reads the market and the buttons again; the close button is enabled again.
    void Refresh();

    bool Update(float dt) override;
    bool OnBack() override;

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    void RefreshDiagram();
    void CloseThen(std::function<void()> then);
    void CloseByPlayer();

    core::LevelController& _level;
    core::GameManager& _manager;
    core::CountryId _country;
    CountryWindowActions _actions;
    CountryWindowView _view;
    std::function<void()> _afterClose;
    float _sinceDiagram = 0.0f;
    engine::ui::Label* _title = nullptr;
    engine::ui::Button* _close = nullptr;
    engine::ui::Node* _pie = nullptr;
    engine::ui::Column* _legend = nullptr;
    struct LegendEntry {
        engine::ui::Node* line;
        engine::ui::Image* swatch;
        engine::ui::Label* name;
        engine::ui::Label* rate;
    };
    std::vector<engine::ui::Image*> _pieces;
    std::vector<LegendEntry> _entries;
    engine::ui::Button* _sanctions = nullptr;
    engine::ui::Button* _trade = nullptr;
    engine::ui::Button* _cities = nullptr;
};

}  // namespace gameui
