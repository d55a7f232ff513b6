#pragma once

#include "engine/ui/Screen.h"

#include <functional>

namespace engine::ui {
class Button;
}

namespace gameui {

// After a five-star rating: asks for a review in the store. Accept starts the store's review
// flow (the window stays open when a step of it fails); close declines.
class UIReviewWindow : public engine::ui::Screen {
public:
    UIReviewWindow();
    void Init(std::function<void()> onClose, std::function<void()> onAccept);
    engine::ui::Button* AcceptButton() const { return _accept; }
    engine::ui::Button* CloseButton() const { return _close; }
    bool OnBack() override;

private:
    engine::ui::Button* _accept = nullptr;
    engine::ui::Button* _close = nullptr;
    std::function<void()> _onClose;
};

}  // namespace gameui
