// Turning and zooming the view: drags, pinches, the wheel, the locks and the automatic turn to a
// market; the gravity step of the airplanes.
#include "globe/Planet.h"

#include <gtest/gtest.h>

using namespace globe;
using engine::PointerEvent;
using engine::PointerPhase;

namespace {

struct MotionFixture : ::testing::Test {
    GlobeRig rig;
    GlobeInput input;
    Planet planet{rig, input};

    void SetUp() override {
        rig.viewport = {800, 600};
        planet.Init();
    }
    void Feed(PointerPhase phase, glm::vec2 p, std::int64_t id = 0, bool touch = false) {
        PointerEvent e;
        e.phase = phase;
        e.position = p;
        e.pointerId = id;
        e.isTouch = touch;
        input.Feed(e);
    }
    void Frame() {
        planet.Tick(1.0f / 60);
        input.EndFrame();
    }
    // A mouse drag from a to b in the given number of frames.
    void Drag(glm::vec2 a, glm::vec2 b, int frames = 10) {
        Feed(PointerPhase::Down, a);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            Feed(PointerPhase::Drag, a + (b - a) * (float(i) / frames));
            Frame();
        }
        Feed(PointerPhase::Up, b);
        Frame();
    }
    // Two fingers, d0 apart, moving to d1 apart over one frame.
    void Pinch(float d0, float d1) {
        glm::vec2 c{400, 300};
        Feed(PointerPhase::Down, c - glm::vec2(d0 / 2, 0), 1, true);
        Feed(PointerPhase::Down, c + glm::vec2(d0 / 2, 0), 2, true);
        Frame();
        Feed(PointerPhase::Drag, c - glm::vec2(d1 / 2, 0), 1, true);
        Feed(PointerPhase::Drag, c + glm::vec2(d1 / 2, 0), 2, true);
        Frame();
        Feed(PointerPhase::Up, c - glm::vec2(d1 / 2, 0), 1, true);
        Feed(PointerPhase::Up, c + glm::vec2(d1 / 2, 0), 2, true);
        Frame();
    }
};

}  // namespace

TEST_F(MotionFixture, DragsTurnTheViewWithThePitchBoundAndTheYawFree) {
    // A whole viewport height would be 150 degrees of pitch.
    Drag({400, 0}, {400, 600});
    EXPECT_FLOAT_EQ(planet.CamRotation().x, 50.0f);
    Drag({400, 600}, {400, 0});
    EXPECT_FLOAT_EQ(planet.CamRotation().x, -50.0f);
    Drag({400, 300}, {400, 340});  // 10 degrees back
    EXPECT_NEAR(planet.CamRotation().x, -40.0f, 1e-3f);
    // Two and a half viewport widths: 375 degrees of yaw, not wrapped and not bounded.
    float yaw = planet.CamRotation().y;
    Drag({0, 300}, {800, 300});
    Drag({0, 300}, {800, 300});
    Drag({0, 300}, {400, 300});
    EXPECT_NEAR(std::fabs(planet.CamRotation().y - yaw), 375.0f, 0.01f);
    EXPECT_FALSE(planet.IsPanned());
}

TEST_F(MotionFixture, PanningLockedKeepsTheViewAndTheAutomaticTurn) {
    planet.LookTo(glm::normalize(glm::vec3(1, 0.3f, 0)));
    planet.PanningLocked = true;
    glm::quat before = rig.pivotRotation;
    Feed(PointerPhase::Down, {100, 100});
    Frame();
    Feed(PointerPhase::Drag, {500, 400});
    // The frame's automatic turn still runs, the drag adds nothing and cancels nothing.
    Frame();
    EXPECT_TRUE(planet.IsTurning());
    EXPECT_NE(glm::dot(before, rig.pivotRotation), 1.0f);

    // Unlocked, the same drag cancels the turn.
    planet.PanningLocked = false;
    Feed(PointerPhase::Drag, {520, 420});
    Frame();
    EXPECT_FALSE(planet.IsTurning());
}

TEST_F(MotionFixture, TheZoomStaysWithinItsRangeWhateverTheInput) {
    for (int i = 0; i < 20; ++i) {
        PointerEvent wheel;
        wheel.phase = PointerPhase::Wheel;
        wheel.delta = {0, 3};
        input.Feed(wheel);
        Frame();
    }
    EXPECT_FLOAT_EQ(rig.camera.orthographicSize, 0.5f);
    Pinch(600, 10);  // fingers closing: zoom out, far past the range
    Pinch(600, 10);
    EXPECT_FLOAT_EQ(rig.camera.orthographicSize, 1.5f);
    Pinch(100, 300);  // spreading by 200 pixels zooms in by 0.4
    EXPECT_NEAR(rig.camera.orthographicSize, 1.1f, 1e-5f);
    Pinch(10, 5000);
    EXPECT_FLOAT_EQ(rig.camera.orthographicSize, 0.5f);
}

TEST_F(MotionFixture, APinchWithZoomingLockedTurnsLikeADrag) {
    planet.ZoomingLocked = true;
    float size = rig.camera.orthographicSize;
    glm::vec3 rotation = planet.CamRotation();
    // First finger down, a second joins, both move to the right.
    Feed(PointerPhase::Down, {300, 300}, 1, true);
    Frame();
    Feed(PointerPhase::Down, {500, 300}, 2, true);
    Frame();
    Feed(PointerPhase::Drag, {400, 300}, 1, true);
    Feed(PointerPhase::Drag, {700, 300}, 2, true);
    Frame();
    EXPECT_TRUE(planet.IsZooming());
    EXPECT_FLOAT_EQ(rig.camera.orthographicSize, size);
    EXPECT_NE(planet.CamRotation().y, rotation.y);
    // The wheel is locked too.
    PointerEvent wheel;
    wheel.phase = PointerPhase::Wheel;
    wheel.delta = {0, 3};
    input.Feed(wheel);
    Frame();
    EXPECT_FLOAT_EQ(rig.camera.orthographicSize, size);
}

TEST_F(MotionFixture, TheAutomaticTurnEndsFacingTheMarketOrAtOnceOnADragOrPinch) {
    glm::vec3 focus = LatLonToLocal({35.0f, 100.0f});
    planet.LookTo(focus);
    int frames = 0;
    while (planet.IsTurning() && frames < 60 * 30) {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(planet.IsTurning()) << "still turning after 30 s";
    EXPECT_GT(frames, 1);
    // The camera faces the focus point: it lies in the middle of the view.
    glm::vec3 p = rig.ScreenPointOf(focus);
    EXPECT_NEAR(p.x, 400.0f, 2.0f);
    EXPECT_NEAR(p.y, 300.0f, 2.0f);
    // A later drag continues from the new view instead of jumping back.
    glm::quat view = rig.pivotRotation;
    Feed(PointerPhase::Down, {400, 300});
    Frame();
    Feed(PointerPhase::Drag, {401, 300});
    Frame();
    EXPECT_GT(std::fabs(glm::dot(view, rig.pivotRotation)), 0.999f);
    Feed(PointerPhase::Up, {401, 300});
    Frame();

    planet.LookTo(LatLonToLocal({-20.0f, -60.0f}));
    Frame();
    EXPECT_TRUE(planet.IsTurning());
    Feed(PointerPhase::Down, {400, 300});
    Frame();
    EXPECT_FALSE(planet.IsTurning());
    Feed(PointerPhase::Up, {400, 300});
    Frame();

    planet.LookTo(LatLonToLocal({-20.0f, -60.0f}));
    Frame();
    Pinch(100, 120);
    EXPECT_FALSE(planet.IsTurning());
}

TEST_F(MotionFixture, TheIdleSpinTurnsThePlanetOnceInTenSecondsAndResetsToTheStart) {
    glm::quat start = rig.planetRotation;
    planet.PlayPlanetRotation();
    for (int i = 0; i < 150; ++i) planet.Tick(1.0f / 60);  // 2.5 s: a quarter turn
    glm::vec3 east = rig.planetRotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(std::fabs(east.x), 1.0f, 1e-3f);
    planet.ResetPlanetRotation();
    EXPECT_FLOAT_EQ(std::fabs(glm::dot(rig.planetRotation, start)), 1.0f);
    planet.Tick(1.0f);
    EXPECT_FLOAT_EQ(std::fabs(glm::dot(rig.planetRotation, start)), 1.0f);  // paused after the reset
}

TEST(PlanetAttract, PullsTowardsTheCentreAndStandsTheBodyUpRadially) {
    GlobeRig rig;
    GlobeInput input;
    Planet planet{rig, input};
    Body body;
    body.position = glm::normalize(glm::vec3(1, 1, 0)) * 1.05f;
    body.isKinematic = false;
    planet.Attract(body, 0.5f);
    glm::vec3 radial = glm::normalize(body.position);
    EXPECT_NEAR(glm::dot(body.velocity, radial), -4.9f, 1e-4f);
    EXPECT_NEAR(glm::dot(body.rotation * glm::vec3(0, 1, 0), radial), 1.0f, 1e-5f);
    // A kinematic body is turned but not pushed; at the centre nothing happens.
    Body still;
    still.position = {0, 0, 1.02f};
    planet.Attract(still, 0.5f);
    EXPECT_EQ(still.velocity, glm::vec3(0));
    Body centre;
    centre.isKinematic = false;
    planet.Attract(centre, 0.5f);
    EXPECT_EQ(centre.velocity, glm::vec3(0));
}

// Fingers that pinch over the interface (a perk tree's view over the globe) leave the globe as it is.
TEST_F(MotionFixture, APinchOverTheInterfaceLeavesTheGlobe) {
    input.IsOverUi = [](glm::vec2 p) { return p.x < 600; };
    float size = rig.camera.orthographicSize;
    glm::vec3 rotation = planet.CamRotation();
    Pinch(100, 300);
    Drag({300, 300}, {500, 400});
    EXPECT_FLOAT_EQ(rig.camera.orthographicSize, size);
    EXPECT_EQ(planet.CamRotation(), rotation);
    input.IsOverUi = nullptr;
    Pinch(100, 300);
    EXPECT_LT(rig.camera.orthographicSize, size);
}
