#pragma once

#include "engine/ui/Screen.h"
#include "ui/menus/MenuContext.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace gameui {

class UIMainSettings;
class UIRatingWindow;
class UIReviewWindow;
class UIStartMenuScreen;

// The menu scene's screen: the start menu with its pages, the settings button, and the fade
// from black as it comes in. It applies the stored language (the device's on a first launch),
// plays the menu music, and after a first finished game asks once for a rating; five stars
// lead to the store's review.
class UIMainMenuScreen : public engine::ui::Screen {
public:
    static constexpr float FADE_IN = 0.5f;
    static constexpr float RATING_DELAY = 0.5f;

    explicit UIMainMenuScreen(MenuContext context);

    UIStartMenuScreen* StartMenu() const { return _startMenuScreen; }
    engine::ui::Image* FrontFader() const { return _frontFader; }
    UIMainSettings* OpenSettings();
    UIRatingWindow* OpenRating();
    // What a rating does: five stars open the review window; any rating is remembered.
    void OnRate(int rating);
    UIReviewWindow* OpenReview();

    bool OnBack() override;
    bool Update(float dt) override;

private:
    void Save();
    void CloseReview();
    MenuContext _context;
    UIStartMenuScreen* _startMenuScreen = nullptr;
    engine::ui::Button* _settingsButton = nullptr;
    engine::ui::Image* _frontFader = nullptr;
    float _ratingIn = -1.0f;
};

}  // namespace gameui
