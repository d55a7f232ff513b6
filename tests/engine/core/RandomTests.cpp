/*
 * Checks the bounds of random ranges and that one global seed makes all sources repeat.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RandomTest, RangesKeepTheirBounds) {
    Random r(42);
    bool sawLow = false, sawHigh = false;
    // With only four possible values, 20000 draws make it practically certain that both ends turn
    // up. The upper bound is left out for integers and allowed for floats.
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawLow |= v == 3;
        sawHigh |= v == 6;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range gives its first argument instead of failing.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_FLOAT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, AGlobalSeedMakesEverySourceRepeatable) {
    auto draw = [] {
        Random::SetGlobalSeed(7);
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) out.push_back(Random::Shared().Range(0, 1000));
        // A source made while the seed is set follows it too; without the seed, two such sources
        // must differ.
        Random fresh = Random::NewUnpredictable();
        for (int i = 0; i < 5; ++i) out.push_back(fresh.Range(0, 1000));
        return out;
    };
    auto a = draw();
    auto b = draw();
    EXPECT_EQ(a, b);
    Random::ClearGlobalSeed();
    Random x = Random::NewUnpredictable(), y = Random::NewUnpredictable();
    std::vector<unsigned> xs, ys;
    for (int i = 0; i < 4; ++i) {
        xs.push_back(x.NextUInt());
        ys.push_back(y.NextUInt());
    }
    EXPECT_NE(xs, ys);
}
