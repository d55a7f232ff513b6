#pragma once

#include "engine/ui/Screen.h"

#include <functional>
#include <vector>

namespace core {
class GameManager;
class LevelController;
class NewsData;
class NewsState;
class TimeManager;
}  // namespace core

namespace engine::ui {
class Label;
class ScrollView;
}  // namespace engine::ui

namespace gameui {

class UINewsSlot;

// The news of the game, newest on top, under today's date. It keeps at most `NEWS_COUNT` rows:
// an item beyond that takes the row of the oldest one shown. A resumed game lists its first
// saved items. Back leaves the screen; the settings button opens the settings.
class UINewsScreen : public engine::ui::Screen {
public:
    static constexpr int NEWS_COUNT = 30;

    UINewsScreen(core::LevelController& level, core::TimeManager& calendar, core::GameManager& manager,
                 std::function<void()> onBack = nullptr, std::function<void()> onSettings = nullptr);

    void AddNews(const core::NewsData& data, const core::NewsState& state);
    // Writes today's date into the title.
    void Show();

    // The rows top to bottom.
    std::vector<UINewsSlot*> Rows() const;
    int NextSlotIndex() const { return _newsSlotIndex; }
    const std::vector<UINewsSlot*>& Ring() const { return _newsSlots; }

    bool OnBack() override;

private:
    core::TimeManager& _calendar;
    std::function<void()> _onBack;
    engine::ui::Label* _titleDate = nullptr;
    engine::ui::ScrollView* _list = nullptr;
    std::vector<UINewsSlot*> _newsSlots;
    int _newsSlotIndex = 0;
};

}  // namespace gameui
