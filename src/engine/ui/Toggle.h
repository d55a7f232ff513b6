#pragma once

#include "engine/ui/Label.h"
#include "engine/ui/Node.h"

#include <vector>

namespace engine::ui {

class ToggleGroup;

// An on/off control. Switch: a round track with a knob and a label beside it. Segment: a tab
// of a segmented control, usually in a ToggleGroup so exactly one is on.
class Toggle : public Node {
public:
    enum class Style { Switch, Segment };
    Toggle(std::string text, Style style = Style::Switch);
    ~Toggle() override;

    // Sets the value; `notify` raises ValueChanged when it changed.
    void SetOn(bool on, bool notify = true);
    bool IsOn() const { return _on; }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return _group; }
    Label* GetLabel() const { return _label; }

    Event<bool> ValueChanged;
    // Every tap, also on a toggle that is already on (a speed button records its speed again).
    Event<> Clicked;
    bool IsSelected() const override { return _on; }
    void HashState(StateHash& h) const override;
    glm::vec2 Measure(glm::vec2 room) override;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent&) override {
        _pressed = true;
        MarkDirty();
    }
    void OnPointerUp(const PointerEvent&, bool) override {
        _pressed = false;
        MarkDirty();
    }
    void OnPointerCancel() override {
        _pressed = false;
        MarkDirty();
    }
    void OnClick(const PointerEvent&) override;
    bool Update(float dt) override;
    void ArrangeChildren() override;
    void Draw(DrawContext& ctx) override;

private:
    Style _style;
    bool _on = false;
    bool _pressed = false;
    float _knob = 0;  // 0 off .. 1 on, eased towards _on
    ToggleGroup* _group = nullptr;
    Label* _label = nullptr;
};

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup {
public:
    explicit ToggleGroup(bool allowSwitchOff = false) : allowSwitchOff(allowSwitchOff) {}
    ~ToggleGroup();
    bool allowSwitchOff;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // A toggle of the group was set on or off by the player or by code.
    void Notify(Toggle* t, bool on);
    Toggle* ActiveToggle() const;
    bool CanTurnOff(const Toggle* t) const;

    Event<Toggle*> Changed;

private:
    std::vector<Toggle*> _toggles;
};

}  // namespace engine::ui
