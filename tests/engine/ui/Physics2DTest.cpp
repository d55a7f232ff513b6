/*
 * Checks which 2D collider a point query returns, by tag, order, shape and enabled state. The
 * world holds pointers to the colliders, so later changes to them count without adding them again.
 */
#include "engine/input/Physics2D.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Physics2D, RaycastFindsTheTopColliderWithTheTag) {
    Physics2D world;
    Collider2D slotA, slotB, panel, circle;
    slotA.center = {100, 100};
    slotA.halfSize = {50, 50};
    slotA.tag = "PerkSlot";
    slotB = slotA;
    slotB.center = {130, 100};
    slotB.order = 1;
    panel.center = {100, 100};
    panel.halfSize = {500, 500};
    panel.tag = "Panel";
    circle.shape = Collider2D::Shape::Circle;
    circle.center = {400, 400};
    circle.radius = 20;
    circle.tag = "PerkSlot";
    for (auto* c : {&slotA, &slotB, &panel, &circle}) world.Add(c);
    // Slot A spans x 50 to 150 and slot B 80 to 180, so 120 lies in both and 60 only in A.
    EXPECT_EQ(world.Raycast({120, 100}, "PerkSlot").collider, &slotB);  // both hold it; B on top
    EXPECT_EQ(world.Raycast({60, 100}, "PerkSlot").collider, &slotA);
    EXPECT_EQ(world.Raycast({60, 100}).collider, &panel);  // same order: the later one is on top
    EXPECT_EQ(world.RaycastAll({120, 100}).size(), 3u);
    // 14 off on both axes is about 19.8 from the centre, within the radius of 20; 16 off is about
    // 22.6.
    EXPECT_TRUE(world.Raycast({414, 414}, "PerkSlot"));   // inside the circle
    EXPECT_FALSE(world.Raycast({416, 416}, "PerkSlot"));  // inside its box, outside it
    slotB.enabled = false;
    EXPECT_EQ(world.Raycast({120, 100}, "PerkSlot").collider, &slotA);
    world.Remove(&slotA);
    EXPECT_FALSE(world.Raycast({120, 100}, "PerkSlot"));
}
