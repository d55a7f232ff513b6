/*
 * Builds a button whose caption term and icon are both optional, forwards its clicks to OnClick
 * once the owner has set it, and switches style together with the selected flag.
 */
#include "ui/game/UIMenuButton.h"

#include "engine/ui/Label.h"
#include "ui/Icons.h"

namespace gameui::game {

UIMenuButton::UIMenuButton(std::string name, std::string term, const std::string& icon)
    : Button("", Style::Secondary, icon.empty() ? 0 : Icons::Codepoint(icon)) {
    this->name = std::move(name);
    if (!term.empty()) GetLabel()->SetTerm(std::move(term));
    Clicked.Add([this] {
        if (OnClick) OnClick();
    });
}

void UIMenuButton::Select() {
    _selected = true;
    SetStyle(Style::Primary);
}

void UIMenuButton::Unselect() {
    _selected = false;
    SetStyle(Style::Secondary);
}

}  // namespace gameui::game
