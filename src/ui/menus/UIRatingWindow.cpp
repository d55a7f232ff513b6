/*
 * Shows five star buttons and reports the tapped rating after a short delay. Rate lights the stars
 * and starts _closeIn, which Update counts down; a negative value means that no countdown is
 * running. At its end the window closes first and then calls the callback from Init.
 */
#include "ui/menus/UIRatingWindow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/WindowPanel.h"

namespace gameui {

using namespace engine::ui;

UIRatingWindow::UIRatingWindow() : Screen("Rating", Kind::Modal) {
    closeOnBackdrop = false;
    auto* col = AddWindowPanel(*this, 1000).column;
    auto* title = col->Add<Label>(TextRole::Title, "", "Title");
    title->hAlign = engine::HAlign::Center;
    title->SetTerm("CommonUI/Rating/Title");
    auto* desc = col->Add<Label>(TextRole::Body, "", "Desc");
    desc->hAlign = engine::HAlign::Center;
    desc->colorRole = ColorRole::TextSecondary;
    desc->SetTerm("CommonUI/Rating/Desc");
    auto* stars = col->Add<Row>(Space::S2, "Stars");
    stars->justify = 0.5f;
    for (int i = 0; i < 5; ++i) {
        auto* star = stars->Add<Button>("", Button::Style::Ghost, ICON_STAR);
        star->name = "Star" + std::to_string(i + 1);
        star->SetTooltip("CommonUI/Rating/Star", {std::to_string(i + 1)});
        star->GetIcon()->colorRole = ColorRole::Disabled;
        // A copy for the lambda, since i changes with the loop.
        const int rating = i + 1;
        star->Clicked.Add([this, rating] { Rate(rating); });
        _starsButtons[static_cast<size_t>(i)] = star;
    }
}

void UIRatingWindow::Init(std::function<void(int)> onRate) { _onRate = std::move(onRate); }

void UIRatingWindow::Rate(int rating) {
    if (_closeIn >= 0.0f || rating < 1 || rating > 5) return;  // one rating per window
    _lit = rating;
    for (int i = 0; i < 5; ++i) {
        auto* star = _starsButtons[static_cast<size_t>(i)];
        // For a rating of 3, i from 0 to 2 gets the money colour, 3 and 4 the disabled one; the
        // third star also stops taking taps.
        star->GetIcon()->SetColorRole(i < rating ? ColorRole::Money : ColorRole::Disabled);
        if (i + 1 == rating) star->SetInteractable(false);
    }
    _closeIn = CLOSE_DELAY;
}

bool UIRatingWindow::Update(float dt) {
    bool moving = Screen::Update(dt);
    if (_closeIn < 0.0f) return moving;
    _closeIn -= dt;
    if (_closeIn > 0.0f) return true;
    _closeIn = -2.0f;  // reported once
    // The callback may open another window, so this one is closed before it.
    Close();
    if (_onRate) _onRate(_lit);
    return true;
}

}  // namespace gameui
