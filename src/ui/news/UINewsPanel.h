#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Image.h"

#include <vector>

namespace core {
class GameManager;
class LevelController;
class NewsData;
class NewsState;
class TimeManager;
}  // namespace core

namespace engine::ui {
class ClipNode;
class Label;
}  // namespace engine::ui

namespace gameui {

// The news ticker: the latest news line runs once across a masked strip beside today's date.
// A run takes `duration` seconds of real time (it goes on while the game is paused or fast); a
// new item restarts it from the start with its own line, and the line stays where it stopped
// until the next one. At start it shows the last saved item.
class UINewsPanel : public engine::ui::Panel {
public:
    UINewsPanel();
    void Init(core::LevelController& level, core::TimeManager& calendar, core::GameManager& manager);

    void Display(const core::NewsData& data, const core::NewsState& state);
    // Writes the level's date beside the ticker.
    void UpdateDate();
    // Fade the date out or in over 2 s.
    void HideDate();
    void ShowDate();

    float duration = 15.0f;
    // How far the current run is, 0 at its start to 1 at its end.
    float Progress() const { return _elapsed / duration; }
    bool IsRunning() const { return _running; }
    // Moves the current run on by this much time at once (a still picture of the ticker mid-run).
    void Skip(float seconds);
    engine::ui::Label* Line() const { return _line; }

    bool Update(float dt) override;

private:
    void Place();
    engine::ui::ClipNode* _mask = nullptr;
    engine::ui::Label* _line = nullptr;
    engine::ui::Label* _date = nullptr;
    core::LevelController* _level = nullptr;
    core::TimeManager* _calendar = nullptr;
    core::GameManager* _manager = nullptr;
    int _shownId = -1;
    std::size_t _shownIndex = 0;
    float _elapsed = 0;
    bool _running = false;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace gameui
