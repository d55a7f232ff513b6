#include "ui/menus/AutoScrollTitles.h"

#include "engine/ui/Flow.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanZoom.h"
#include "engine/ui/Theme.h"

#include <algorithm>

namespace gameui {

using namespace engine::ui;

float AutoScrollTitles::t = 0.0f;

namespace {
// The credits, from the facts of CREDITS.md.
constexpr const char* CREDIT_TERMS[] = {
    "CommonUI/Credits/Game",    "CommonUI/Credits/Data",  "CommonUI/Credits/DataNote", "CommonUI/Credits/Tools",
    "CommonUI/Credits/Colours", "CommonUI/Credits/Fonts", "CommonUI/Credits/Thanks",
};
}  // namespace

AutoScrollTitles::AutoScrollTitles() : Panel(PanelKind::None, "Credits") {
    Stretch();
    // Opaque: the roll is read on its own.
    SetColorRole(ColorRole::Background);
    _view = Add<ClipNode>("View");
    _view->Stretch();
    _content = _view->Add<Column>(Space::S6, "Roll");
    _content->anchorMin = {0.5f, 0.0f};
    _content->anchorMax = {0.5f, 0.0f};
    _content->pivot = {0.5f, 0.0f};
    _content->size = {1200, 0};
    _content->fitHeight = true;
    auto* title = _content->Add<Label>(TextRole::Display, "", "Title");
    title->hAlign = engine::HAlign::Center;
    title->SetTerm("CommonUI/HowToPlay/Credits");
    for (const char* term : CREDIT_TERMS) {
        auto* line = _content->Add<Label>(TextRole::Body, "", "Line");
        line->hAlign = engine::HAlign::Center;
        line->SetTerm(term);
    }
    Hide();
}

void AutoScrollTitles::OpenCredits() {
    Show();
    _position = 1.0f;
    _isScrolling = true;
    MarkDirty();
}

void AutoScrollTitles::CloseCredits() {
    _isScrolling = false;
    _position = 1.0f;
    t = 0.0f;
    Hide();
}

bool AutoScrollTitles::Update(float dt) {
    if (!_isScrolling) return false;
    _position = 1.0f - std::clamp(t, 0.0f, 1.0f);
    t += dt * ROLL_SPEED;
    MarkDirty();
    if (t >= 1.0f) {
        CloseCredits();
        return false;
    }
    return true;
}

void AutoScrollTitles::ArrangeChildren() {
    // A scroll view's position: at 1 the roll's top is at the view's top, at 0 its end is at
    // the view's bottom (a roll shorter than the view stays put).
    const float viewHeight = LocalRect().h;
    const float rollHeight = _content->size.y;
    const float margin = Theme::Current().space6;
    const float travel = std::max(0.0f, rollHeight + 2 * margin - viewHeight);
    _content->position = {0, margin - (1.0f - _position) * travel};
}

}  // namespace gameui
