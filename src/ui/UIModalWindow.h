#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/TextTypewriter.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace gameui {

// The shared text window: a panel with a text, a close button and an accept button. Tutorials,
// the reward offer and the main menu use it, either with callbacks or as a routine to wait on.
class UIModalWindow : public engine::ui::Image {
public:
    // With `typewriter` the text is typed out when a routine shows it.
    explicit UIModalWindow(bool typewriter = true, glm::vec2 windowSize = {960, 420});

    // The close button calls onClose and the accept button onAccept (added to what they call).
    void Init(std::function<void()> onClose, std::function<void()> onAccept);
    // Shows the window as it is.
    void Show();
    // Each button is shown only when its action is given, and then calls only that action; the
    // text is shown as given (not translated).
    void Show(const std::string& desc, std::function<void()> onClose, std::function<void()> onAccept);
    // Places the window, shows the translated term and waits until a shown button is pressed.
    // A press while the text is still being typed only completes the text. With no button shown
    // the routine ends at once. It never hides the window.
    engine::Routine Show(std::string descTerm, glm::vec2 pos, bool showCloseButton, bool showAcceptButton);
    engine::Routine Show(std::string descTerm, bool showCloseButton, bool showAcceptButton);
    void Hide();
    void SkipTextAnimation();

    engine::ui::Button* CloseButton() const { return _closeButton; }
    engine::ui::Button* AcceptButton() const { return _acceptButton; }
    engine::ui::Label* DescText() const { return _descText; }
    TextTypewriter* TextAnimator() const { return _textAnimator.get(); }
    Node* RectTransform() { return this; }

    // A pointer press anywhere on the window itself is taken (it must not reach the globe).
    bool HandlesPress() const override { return true; }

protected:
    engine::ui::Button* _closeButton = nullptr;
    engine::ui::Button* _acceptButton = nullptr;
    engine::ui::Label* _descText = nullptr;
    std::unique_ptr<TextTypewriter> _textAnimator;

private:
    // What a button press does while a routine waits.
    void OnPress(const std::shared_ptr<bool>& completed);
    void FitButtonRow(bool accept);
    float _fullHeight = 0;
};

}  // namespace gameui
