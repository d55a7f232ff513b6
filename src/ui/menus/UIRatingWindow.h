#pragma once

#include "engine/ui/Screen.h"

#include <array>
#include <functional>

namespace engine::ui {
class Button;
}

namespace gameui {

// Five stars. A tap lights the stars up to the tapped one, and 1.5 s later (real time, so also
// while the game is paused) the window closes and reports the rating.
class UIRatingWindow : public engine::ui::Screen {
public:
    static constexpr float CLOSE_DELAY = 1.5f;

    UIRatingWindow();

    void Init(std::function<void(int)> onRate);
    void Rate(int rating);
    int Lit() const { return _lit; }
    engine::ui::Button* Star(int i) const { return _starsButtons[static_cast<size_t>(i)]; }
    bool Update(float dt) override;

private:
    std::array<engine::ui::Button*, 5> _starsButtons{};
    std::function<void(int)> _onRate;
    int _lit = 0;
    float _closeIn = -1.0f;
};

}  // namespace gameui
