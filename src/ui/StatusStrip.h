#pragma once

#include "engine/ui/Screen.h"

#include <string>

namespace core {
class LevelController;
class TimeManager;
}  // namespace core

namespace engine::ui {
class Label;
}

namespace core {
struct LevelState;
}

namespace gameui {

// What the strip shows of a level: the term of the player's country and the budget and share
// texts' arguments, formatted, with bad values saturated (a pure function, tested headless).
struct StatusStripView {
    std::string countryTerm;
    std::string budget;  // "3 190", compact above a million
    std::string share;   // "12.5 %"
};
StatusStripView ViewStatusStrip(const core::LevelState& level);

// The strip over the running level until the game screen takes its place: the player's
// country, the date, the budget and the world market share in one row that reflows for longer
// texts, and a hint at the bottom. It reads the level and changes nothing. Back is not its to
// take (the game decides what back does on the globe).
class StatusStrip : public engine::ui::Screen {
public:
    StatusStrip(core::LevelController& level, core::TimeManager& calendar);

    bool OnBack() override { return false; }
    bool Update(float dt) override;

private:
    void Refresh();
    core::LevelController& _level;
    core::TimeManager& _calendar;
    engine::ui::Label* _country = nullptr;
    engine::ui::Label* _date = nullptr;
    engine::ui::Label* _budget = nullptr;
    engine::ui::Label* _share = nullptr;
    std::string _shownDate;
};

}  // namespace gameui
