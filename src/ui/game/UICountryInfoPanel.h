#pragma once

#include <optional>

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
// The pie is as tall as the diagram, up to PIE_SIZE: where the screen is short it draws smaller.
class UIRadialDiagram : public engine::ui::Node {
public:
    static constexpr int POSITIONS = 4;
    static constexpr float PIE_SIZE = 200;
    // Under this the pie stops being readable; the diagram never gets less.
    static constexpr float MIN_PIE_SIZE = 120;
    UIRadialDiagram();
    void FillDiagramValues(const std::vector<DiagramElement>& elements);
    bool Update(float dt) override;
    // A picture shows the fill as it ends.
    void Settle() override;
    const RadialDiagramFill& Fill() const { return _fill; }
    // The side of the pie as drawn.
    float PieSize() const { return _pie->size.x; }
    // The least height that shows the pie at its minimum and the whole legend.
    float MinimumHeight(float width);
    void ArrangeChildren() override;

private:
    void ApplyFills();
    engine::ui::Node* _pie = nullptr;
    engine::ui::Image* _hole = nullptr;
    engine::ui::Node* _legend = nullptr;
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

// The market diagram: one country's market or the world market. Its `size` is the height it
// wants; in a short column it gives way down to what the pie's minimum and the legend need.
class UICountryDiagram : public engine::ui::Node {
public:
    UICountryDiagram();
    glm::vec2 MinimumSize(glm::vec2 room) override;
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
    // The market shown, when one is (not the world market).
    std::optional<core::CountryId> Country() const {
        return _hasCountry ? std::optional<core::CountryId>(_country) : std::nullopt;
    }
    // A tap on the panel of a market (the game screen opens its country window).
    engine::Event<> Clicked;
    bool HandlesPress() const override { return _hasCountry; }
    void OnClick(const engine::PointerEvent&) override {
        if (_hasCountry) Clicked.Raise();
    }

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
