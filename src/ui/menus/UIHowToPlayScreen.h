#pragma once

#include "engine/ui/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Label;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

namespace gameui {

class AutoScrollTitles;

// The rules in tabs (goal, markets, economy, perks, news, sanctions), the text of the chosen
// one, and the credits roll behind a button shown on the first tab.
class UIHowToPlayScreen : public engine::ui::Node {
public:
    struct RuleEntry {
        std::string Title;
        std::string Desc;
        engine::ui::Toggle* Button = nullptr;
    };

    UIHowToPlayScreen();
    ~UIHowToPlayScreen() override;

    void Init(std::function<void()> onBack);
    void Select(size_t index);
    size_t Selected() const { return _selected; }
    const std::vector<RuleEntry>& Rules() const { return _rules; }
    AutoScrollTitles* Credits() const { return _credits; }
    engine::ui::Button* CreditsButton() const { return _creditsButton; }
    engine::ui::Label* Description() const { return _descriptionText; }
    void Back();

private:
    std::vector<RuleEntry> _rules;
    std::unique_ptr<engine::ui::ToggleGroup> _group;
    engine::ui::Label* _descriptionText = nullptr;
    engine::ui::Button* _creditsButton = nullptr;
    AutoScrollTitles* _credits = nullptr;
    std::function<void()> _onBack;
    size_t _selected = 0;
};

}  // namespace gameui
