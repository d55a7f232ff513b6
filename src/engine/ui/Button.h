#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine::ui {

// A pressable control: a rounded background with a label and an optional icon (a code point of
// the icon font). It looks normal, pressed or disabled, shrinks a little while pressed and
// springs back, and raises OnClick when released over itself.
class Button : public Image {
public:
    enum class Style { Primary, Secondary, Ghost, Danger };
    Button(std::string text, Style style = Style::Primary, char32_t icon = 0);

    void SetInteractable(bool on);
    bool IsPressed() const { return _pressed; }
    // Shows the pressed look without a pointer (galleries, tutorials).
    void SetPressedLook(bool on) {
        _pressed = on;
        MarkDirty();
    }
    void SetStyle(Style s);
    Label* GetLabel() const { return _label; }
    Label* GetIcon() const { return _icon; }

    Event<> Clicked;
    // A refused action: the button looks disabled but still takes the tap, and raises Refused
    // with the term saying why (a screen shows it) instead of Clicked. Set it from the same check
    // the player operation makes; empty allows the action again.
    void SetRefusal(std::string reasonTerm);
    const std::string& Refusal() const { return _refusal; }
    bool IsEnabled() const override { return interactable && _refusal.empty(); }
    Event<const std::string&> Refused;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&, bool inside) override;
    void OnPointerCancel() override;
    void OnClick(const PointerEvent&) override;
    void ArrangeChildren() override;
    void Draw(DrawContext& ctx) override;
    // Its label and icon on one line with the theme's padding; never under the touch size.
    glm::vec2 Measure(glm::vec2 room) override;
    glm::vec2 MinimumSize(glm::vec2 room) override;
    void HashState(StateHash& h) const override;

private:
    void Release();
    Style _style;
    bool _pressed = false;
    std::string _refusal;
    Label* _label = nullptr;
    Label* _icon = nullptr;
};

}  // namespace engine::ui
