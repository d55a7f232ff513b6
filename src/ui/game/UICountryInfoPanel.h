#pragma once

#include "engine/ui/Image.h"
#include "ui/game/CountryDiagramView.h"
#include "ui/game/CountryInfoPanelView.h"

#include <array>
#include <vector>

namespace core {
class LevelController;
}
namespace engine::ui {
class Label;
}

namespace gameui::game {

// The pie chart: stacked radially filled circles with a legend, filled over 1.5 s of real time.
class UIRadialDiagram : public engine::ui::Node {
public:
    static constexpr int POSITIONS = 4;
    UIRadialDiagram();
    void FillDiagramValues(const std::vector<DiagramElement>& elements);
    bool Update(float dt) override;
    const RadialDiagramFill& Fill() const { return _fill; }

private:
    std::array<engine::ui::Image*, POSITIONS> _circles{};
    std::array<engine::ui::Node*, POSITIONS> _rows{};
    std::array<engine::ui::Image*, POSITIONS> _squares{};
    std::array<engine::ui::Label*, POSITIONS> _captions{}, _numbers{};
    engine::ui::Label* _info = nullptr;
    RadialDiagramFill _fill;
    std::vector<float> _values;
    // Filled while hidden: the fill runs once the diagram is shown.
    bool _fillWhenShown = false;
};

// The market diagram: one country's market or the world market.
class UICountryDiagram : public engine::ui::Node {
public:
    UICountryDiagram();
    void Init(core::LevelController& level) { _level = &level; }
    void ShowCountryDiagram(const core::CountryState& country, int amount);
    void ShowGlobalMarketDiagram();
    UIRadialDiagram* Diagram() const { return _diagram; }

private:
    core::LevelController* _level = nullptr;
    UIRadialDiagram* _diagram = nullptr;
};

// The small panel naming the picked country with its four status icons and the player's share
// of its market; the world form with no country picked.
class UICountryInfoPanel : public engine::ui::Panel {
public:
    UICountryInfoPanel();
    void Init(core::LevelController& level) {
        _level = &level;
        Apply();
    }
    void ShowCountry(core::LevelController& level, const core::CountryData& data, const core::CountryState& state);
    void ShowGlobal();
    bool Update(float dt) override;
    const CountryInfoPanelView& View() const { return _view; }

private:
    void Apply();
    core::LevelController* _level = nullptr;
    core::CountryId _country{};
    const core::CountryData* _data = nullptr;
    bool _hasCountry = false;
    CountryInfoPanelView _view;
    engine::ui::Label* _title = nullptr;
    engine::ui::Label* _globalIcon = nullptr;
    engine::ui::Node* _icons = nullptr;
    std::array<engine::ui::Label*, 4> _statusIcons{};
    engine::ui::Image* _barFill = nullptr;
    engine::ui::Label* _barText = nullptr;
};

}  // namespace gameui::game
