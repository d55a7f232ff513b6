/*
 * Ties a button's style to the pointer: a press switches it to Primary, and a release or cancel
 * brings back the style given at construction. The base class handles each event first.
 */
#include "ui/menus/UIStartMenuButton.h"

namespace gameui {

UIStartMenuButton::UIStartMenuButton(std::string buttonName, char32_t icon, Style style)
    : Button("", style, icon), _restStyle(style) {
    name = std::move(buttonName);
}

void UIStartMenuButton::Select() {
    _selected = true;
    SetStyle(Style::Primary);
}

void UIStartMenuButton::Unselect() {
    _selected = false;
    SetStyle(_restStyle);
}

void UIStartMenuButton::OnPointerDown(const engine::PointerEvent& e) {
    Button::OnPointerDown(e);
    // A disabled button keeps its resting look when pressed.
    if (interactable) Select();
}

void UIStartMenuButton::OnPointerUp(const engine::PointerEvent& e, bool inside) {
    // The look is dropped wherever the pointer is let go, inside the button or not.
    Button::OnPointerUp(e, inside);
    Unselect();
}

void UIStartMenuButton::OnPointerCancel() {
    Button::OnPointerCancel();
    Unselect();
}

}  // namespace gameui
