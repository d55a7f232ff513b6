#pragma once

#include "engine/ui/Button.h"

namespace gameui {

// A button of the start menu: wide, with an icon, and it shows its selected (accent) look for
// as long as it is held down.
class UIStartMenuButton : public engine::ui::Button {
public:
    UIStartMenuButton(std::string name, char32_t icon, Style style = Style::Secondary);

    void Select();
    void Unselect();
    bool IsSelected() const override { return _selected; }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e, bool inside) override;
    void OnPointerCancel() override;

private:
    Style _restStyle;
    bool _selected = false;
};

}  // namespace gameui
