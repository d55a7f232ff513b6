#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>

namespace gameui::game {

// A button with a selected and an unselected look. Its owner sets OnClick.
class UIMenuButton : public engine::ui::Button {
public:
    UIMenuButton(std::string name, std::string term, const std::string& icon);

    std::function<void()> OnClick;
    void Select();
    void Unselect();
    bool IsSelected() const override { return _selected; }

private:
    bool _selected = false;
};

// A footer tab: a menu button that also takes pointer-down events (and does nothing with them).
class UITabButton : public UIMenuButton {
public:
    using UIMenuButton::UIMenuButton;
    void OnPointerDown(const engine::PointerEvent& e) override { UIMenuButton::OnPointerDown(e); }
};

}  // namespace gameui::game
