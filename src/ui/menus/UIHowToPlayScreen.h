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
struct MenuContext;

// The rules in tabs (goal, markets, economy, perks, news, sanctions), the text of the chosen
// one, and the credits roll behind a button shown on the first tab. A button under the tabs asks
// whether to show the tutorials again and, if so, forgets the finished ones in the progress.
class UIHowToPlayScreen : public engine::ui::Node {
public:
    struct RuleEntry {
        std::string Title;
        std::string Desc;
        engine::ui::Toggle* Button = nullptr;
    };

    UIHowToPlayScreen();
    ~UIHowToPlayScreen() override;

    // The progress and its save come from the context (which outlives this screen); the
    // question opens on the stack the screen is in.
    void Init(std::function<void()> onBack, const MenuContext* context = nullptr);
    // Enables the replay button while some tutorial is finished.
    void Refresh();
    // Asks whether to show the tutorials again (nothing when none is finished).
    void AskReplayTutorials();
    engine::ui::Button* ReplayTutorialsButton() const { return _replayButton; }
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
    engine::ui::Button* _replayButton = nullptr;
    const MenuContext* _context = nullptr;
    AutoScrollTitles* _credits = nullptr;
    std::function<void()> _onBack;
    size_t _selected = 0;
};

}  // namespace gameui
