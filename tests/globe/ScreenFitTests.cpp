// Backdrops stretched to the camera's view, and the authoring hex grid.
#include "globe/ScreenFit.h"

#include <gtest/gtest.h>

using namespace globe;

TEST(FitToScreen, StretchesToWhatTheCameraSeesOnTheChosenAxes) {
    engine::Camera cam;
    cam.orthographicSize = 1.5f;  // 3 units high
    glm::vec3 scale{0.5f, 0.7f, 2.0f};
    FitToScreen both(scale, {2.0f, 1.0f}, {1920, 1080});
    both._cam = &cam;
    ASSERT_TRUE(both.Fit());
    // 3 units high and 16/9 of that wide, over a 2 x 1 picture.
    EXPECT_NEAR(scale.x, 3.0f * 16 / 9 / 2.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 3.0f, 1e-5f);
    EXPECT_EQ(scale.z, 1.0f);

    scale = {0.5f, 0.7f, 2.0f};
    FitToScreen wide(scale, {2.0f, 1.0f}, {1920, 1080});
    wide._cam = &cam;
    wide.yAxis = false;
    wide.multiple = 2.0f;  // twice the view's height, and twice that again across
    wide.Fit();
    EXPECT_NEAR(scale.x, 2.0f * (6.0f * 16 / 9) / 2.0f, 1e-4f);
    EXPECT_EQ(scale.y, 0.7f);

    scale = {0.5f, 0.7f, 2.0f};
    FitToScreen tall(scale, {2.0f, 4.0f}, {1920, 1080});
    tall._cam = &cam;
    tall.xAxis = false;
    tall.Fit();
    EXPECT_EQ(scale.x, 0.5f);
    EXPECT_NEAR(scale.y, 0.75f, 1e-6f);

    // No camera or no screen yet: nothing changes.
    scale = {0.5f, 0.7f, 2.0f};
    FitToScreen none(scale, {2.0f, 1.0f}, {0, 0});
    none._cam = &cam;
    EXPECT_FALSE(none.Fit());
    EXPECT_EQ(scale, glm::vec3(0.5f, 0.7f, 2.0f));
}

TEST(HexGrid, OffsetColumnsThreeQuartersApartWithOddColumnsHalfARowUp) {
    auto p = HexGridPositions(3, 2, {2.0f, 1.0f}, {0.2f, 0.1f});
    ASSERT_EQ(p.size(), 6u);
    // Row by row, column by column.
    EXPECT_EQ(p[0], glm::vec3(0, 0, 0));
    EXPECT_NEAR(p[1].x, 1.65f, 1e-6f);
    EXPECT_NEAR(p[1].y, 0.55f, 1e-6f);
    EXPECT_NEAR(p[2].x, 3.3f, 1e-6f);
    EXPECT_EQ(p[2].y, 0.0f);
    EXPECT_NEAR(p[4].y, 1.1f + 0.55f, 1e-6f);
    EXPECT_TRUE(HexGridPositions(0, 5, {1, 1}, {0, 0}).empty());
}
