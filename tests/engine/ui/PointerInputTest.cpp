/*
 * Feeds synthetic SDL events to PointerInput and checks the pointer phases and shortcuts it
 * raises. Mouse and Finger build the raw events, and Recorder stores what comes out in order, so
 * tests can count phases or look at the latest one. Mouse input arrives in window points and touch
 * input as fractions of the window; both come out in drawable pixels.
 */
#include "engine/input/PointerInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {
// Synthetic SDL events, as the platform would deliver them.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    // SDL_Event is a union, so motion and button events must each fill their own member.
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}
// SDL gives finger positions as fractions from 0 to 1, so 0.5 across the 2000 pixel screen is
// 1000.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The listener captures this, so a Recorder must stay where it was built and not be copied or
// moved.
struct Recorder {
    PointerInput input;
    std::vector<PointerEvent> events;
    Recorder() {
        input.SetScreen({1000, 500}, {2000, 1000});  // a 2x high-DPI screen
        input.OnPointer.Add([this](const PointerEvent& e) { events.push_back(e); });
    }
    int Count(PointerPhase p) const {
        int n = 0;
        for (auto& e : events) n += e.phase == p;
        return n;
    }
    // The result points into the events vector and may dangle once another event is fed or the
    // list is cleared; null means the phase never came.
    const PointerEvent* Last(PointerPhase p) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->phase == p) return &*it;
        return nullptr;
    }
};
}  // namespace

TEST(PointerInput, MouseTapVersusDrag) {
    Recorder tap;
    tap.input.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    tap.input.Feed(Mouse(SDL_MOUSEMOTION, 102, 101));  // a wobble under the threshold
    tap.input.Feed(Mouse(SDL_MOUSEBUTTONUP, 102, 101));
    EXPECT_EQ(tap.Count(PointerPhase::Tap), 1);
    EXPECT_EQ(tap.Count(PointerPhase::DragBegin), 0);
    // Window points become drawable pixels.
    EXPECT_EQ(tap.Last(PointerPhase::Tap)->position, glm::vec2(204, 202));

    Recorder drag;
    drag.input.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    // 10 points pass the drag threshold. This motion is reported as DragBegin alone, so only the
    // next one counts as a Drag: 40 points, or 80 pixels.
    drag.input.Feed(Mouse(SDL_MOUSEMOTION, 110, 100));
    drag.input.Feed(Mouse(SDL_MOUSEMOTION, 150, 100));
    drag.input.Feed(Mouse(SDL_MOUSEBUTTONUP, 150, 100));
    EXPECT_EQ(drag.Count(PointerPhase::Tap), 0);
    EXPECT_EQ(drag.Count(PointerPhase::DragBegin), 1);
    EXPECT_EQ(drag.Count(PointerPhase::Drag), 1);
    EXPECT_EQ(drag.Count(PointerPhase::DragEnd), 1);
    EXPECT_EQ(drag.Last(PointerPhase::Drag)->delta, glm::vec2(80, 0));
    // The start stays at the press, (100, 100) in points, not at the place where the threshold was
    // passed.
    EXPECT_EQ(drag.Last(PointerPhase::DragEnd)->start, glm::vec2(200, 200));
}

TEST(PointerInput, TouchTapDragAndIgnoresMouseMadeFromTouch) {
    Recorder r;
    r.input.Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    r.input.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
    r.input.Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    r.input.Feed(Mouse(SDL_MOUSEBUTTONUP, 500, 250, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(r.Count(PointerPhase::Down), 1);
    EXPECT_EQ(r.Count(PointerPhase::Tap), 1);
    EXPECT_TRUE(r.Last(PointerPhase::Tap)->isTouch);
    EXPECT_EQ(r.Last(PointerPhase::Tap)->position, glm::vec2(1000, 500));

    r.events.clear();
    r.input.Feed(Finger(SDL_FINGERDOWN, 8, 0.2f, 0.2f));
    // A tenth of the height is 100 pixels, enough to turn the touch into a drag.
    r.input.Feed(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.3f));
    r.input.Feed(Finger(SDL_FINGERUP, 8, 0.2f, 0.3f));
    EXPECT_EQ(r.Count(PointerPhase::DragBegin), 1);
    EXPECT_EQ(r.Count(PointerPhase::Tap), 0);
}

TEST(PointerInput, PinchReportsScaleAndNoTap) {
    Recorder r;
    r.input.Feed(Finger(SDL_FINGERDOWN, 1, 0.4f, 0.5f));
    r.input.Feed(Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f));  // 400 px apart
    EXPECT_TRUE(r.input.IsPinching());
    // Finger 2 moves from x 1200 to 1600 while finger 1 stays at 800: 800 / 400 gives 2, and the
    // midpoint is 1200.
    r.input.Feed(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f));  // 800 px apart
    const PointerEvent* p = r.Last(PointerPhase::Pinch);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->pinchScale, 2.0f, 1e-4f);
    EXPECT_EQ(p->position, glm::vec2(1200, 500));
    r.input.Feed(Finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f));  // 400 px again: half
    // The scale is relative to the previous pinch event: 400 / 800 = 0.5. Measured from the start
    // of the pinch it would be 1.
    EXPECT_NEAR(r.Last(PointerPhase::Pinch)->pinchScale, 0.5f, 1e-4f);
    r.input.Feed(Finger(SDL_FINGERUP, 2, 0.8f, 0.5f));
    r.input.Feed(Finger(SDL_FINGERUP, 1, 0.6f, 0.5f));
    EXPECT_FALSE(r.input.IsPinching());
    EXPECT_EQ(r.Count(PointerPhase::Tap), 0);
    EXPECT_EQ(r.Count(PointerPhase::DragBegin), 0);
}

TEST(PointerInput, WheelAndShortcuts) {
    Recorder r;
    std::vector<Shortcut> keys;
    r.input.OnShortcut.Add([&](Shortcut s) { keys.push_back(s); });
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = -2;
    w.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    r.input.Feed(w);
    ASSERT_NE(r.Last(PointerPhase::Wheel), nullptr);
    // Wheel steps are passed on as they are, without the 2x pixel scale.
    EXPECT_EQ(r.Last(PointerPhase::Wheel)->delta.y, -2.0f);
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_SPACE, SDLK_F11, SDLK_a}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        r.input.Feed(e);
    }
    // Four keys give three shortcuts, in the order pressed; the letter key raises none.
    EXPECT_EQ(keys, (std::vector<Shortcut>{Shortcut::Back, Shortcut::Pause, Shortcut::ToggleFullscreen}));
}
