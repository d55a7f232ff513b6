#pragma once

#include "engine/ui/Image.h"
#include "state/GameState.h"

namespace core {
class NewsData;
class TimeManager;
}  // namespace core

namespace engine::ui {
class Label;
}

namespace gameui {

// One row of the news list: the item's date and its text.
class UINewsSlot : public engine::ui::Panel {
public:
    explicit UINewsSlot(const core::TimeManager& calendar);
    void UpdateUI(const core::NewsData& data, const core::NewsState& state);
    // Writes the row again (a new language).
    void Refresh();
    int NewsId() const { return _state.Id; }
    engine::ui::Label* Text() const { return _desc; }
    engine::ui::Label* Date() const { return _date; }

private:
    const core::TimeManager& _calendar;
    const core::NewsData* _data = nullptr;
    core::NewsState _state;
    engine::ui::Label* _desc = nullptr;
    engine::ui::Label* _icon = nullptr;
    engine::ui::Label* _date = nullptr;
};

}  // namespace gameui
