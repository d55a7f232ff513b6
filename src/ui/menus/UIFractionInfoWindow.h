#pragma once

#include "engine/ui/Screen.h"
#include "ui/menus/FractionFacts.h"

#include <functional>

namespace core {
class ContentSet;
class FractionData;
class FractionState;
}  // namespace core

namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui

namespace gameui {

// A faction's facts (population, GDP, currency, trade blocs, difficulty) and the button that
// plays it, which says "coming soon" and cannot be pressed for a faction not yet available.
class UIFractionInfoWindow : public engine::ui::Screen {
public:
    UIFractionInfoWindow(const core::FractionData& fraction, const core::ContentSet& content,
                         const std::function<std::string(double, const char*)>& formatNumber,
                         std::function<void()> onAccept);

    const core::FractionData& Fraction() const { return _fraction; }
    engine::ui::Button* AcceptButton() const { return _accept; }
    const FractionFacts& Facts() const { return _facts; }

private:
    const core::FractionData& _fraction;
    FractionFacts _facts;
    engine::ui::Button* _accept = nullptr;
};

}  // namespace gameui
