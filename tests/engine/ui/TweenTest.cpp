/*
 * Checks the easing curves and the tween manager by stepping time by hand, so expected values
 * follow from simple arithmetic. Update takes the scaled step first and the unscaled step second.
 * Tweens write through setters that capture test locals by reference, so those locals must live as
 * long as the manager is updated. Linear easing is set wherever a value partway through is
 * compared exactly.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(Ease, EndsAndShapes) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::OutBack, Ease::InBack, Ease::OutElastic, Ease::OutBounce}) {
        EXPECT_NEAR(ApplyEase(e, 0.0f), 0.0f, 1e-5f) << static_cast<int>(e);
        EXPECT_NEAR(ApplyEase(e, 1.0f), 1.0f, 1e-5f) << static_cast<int>(e);
    }
    EXPECT_LT(ApplyEase(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(ApplyEase(Ease::OutQuad, 0.5f), 0.5f);
    // The press spring passes its end on the way.
    float peak = 0;
    // Sampling 101 points finds the overshoot without fixing where on the curve it lies.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, ApplyEase(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
}

TEST(Tween, ScaledStopsWhilePausedUnscaledGoesOn) {
    TweenManager m;
    float game = 0, ui = 0;
    m.FromTo<float>(0, 10, 1.0f, [&](float v) { game = v; }).SetEase(Ease::Linear);
    m.FromTo<float>(0, 10, 1.0f, [&](float v) { ui = v; }).SetEase(Ease::Linear).SetUnscaled();
    m.Update(0.0f, 0.5f);  // time scale 0: paused
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(ui, 5.0f);
    // Only now does the scaled tween move, to 0.25 of its range, while the unscaled one reaches
    // 0.5 + 0.25 = 0.75 of it.
    m.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(game, 2.5f);
    EXPECT_FLOAT_EQ(ui, 7.5f);
}

TEST(Tween, ReadsStartValueAfterDelayAndCompletesOnce) {
    TweenManager m;
    float v = 0;
    int done = 0;
    m.To<float>([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnComplete([&] { ++done; });
    m.Update(0.25f, 0.25f);
    v = 4;  // changed during the delay: the tween starts from here
    m.Update(0.25f, 0.25f);
    // The two quarter-second steps used up the delay, so this is half the tween: 4 + (10 - 4) *
    // 0.5 = 7.
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(v, 7.0f);
    m.Update(1.0f, 1.0f);
    // This extra step after the end would raise done to 2 if a finished tween were still run.
    m.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(m.ActiveCount(), 0);
}

TEST(Tween, KillStopsOrCompletes) {
    TweenManager m;
    float a = 0, b = 0;
    int aDone = 0, bDone = 0;
    auto ta = m.FromTo<float>(0, 1, 1.0f, [&](float v) { a = v; }).OnComplete([&] { ++aDone; });
    auto tb = m.FromTo<float>(0, 1, 1.0f, [&](float v) { b = v; }).OnComplete([&] { ++bDone; });
    m.Update(0.1f, 0.1f);
    ta.Kill();
    // Passing true jumps to the end value and runs OnComplete; the plain Kill above leaves the
    // value where it was and skips the callback.
    tb.Kill(true);
    m.Update(0.5f, 0.5f);
    EXPECT_LT(a, 0.5f);
    EXPECT_EQ(aDone, 0);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(ta.IsActive());
    int target = 0;
    // The address of target serves only as a key for finding its tweens; the int itself is never
    // read or written.
    m.FromTo<float>(0, 1, 1.0f, [](float) {}).SetTarget(&target);
    m.FromTo<float>(0, 1, 1.0f, [](float) {}).SetTarget(&target);
    EXPECT_TRUE(m.IsTweening(&target));
    EXPECT_EQ(m.KillTarget(&target), 2);
    EXPECT_FALSE(m.IsTweening(&target));
}

TEST(Tween, SequenceRunsInOrderWithJoinsIntervalsAndCallbacks) {
    TweenManager m;
    std::string log;
    float x = 0, y = 0, z = 0;
    // The timeline is x from 0 to 1, y joined at x's start and ending at 0.5, the callback at 1,
    // the interval up to 1.5, then z until 2.5.
    auto seq = m.Sequence();
    seq.Append(m.FromTo<float>(0, 1, 1.0f, [&](float v) { x = v; }).SetEase(Ease::Linear))
        .Join(m.FromTo<float>(0, 1, 0.5f, [&](float v) { y = v; }).SetEase(Ease::Linear))
        .AppendCallback([&] { log += "mid;"; })
        .AppendInterval(0.5f)
        .Append(m.FromTo<float>(0, 1, 1.0f, [&](float v) { z = v; }).SetEase(Ease::Linear))
        .OnComplete([&] { log += "end;"; });
    EXPECT_EQ(m.ActiveCount(), 1);  // the parts run inside the sequence only
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(log, "");
    // This single step crosses the end of x and the callback, so x must land exactly on 1 and the
    // callback must still fire.
    m.Update(0.75f, 0.75f);  // t = 1.25: in the interval
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(log, "mid;");
    EXPECT_FLOAT_EQ(z, 0.0f);
    m.Update(0.75f, 0.75f);  // t = 2.0: half of z
    EXPECT_FLOAT_EQ(z, 0.5f);
    m.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(z, 1.0f);
    EXPECT_EQ(log, "mid;end;");
}

TEST(Tween, YoyoLoopsEndWhereTheyStarted) {
    TweenManager m;
    float v = -1;
    int done = 0;
    m.FromTo<float>(0, 1, 1.0f, [&](float x) { v = x; }).SetEase(Ease::Linear).SetLoops(2, true).OnComplete([&] {
        ++done;
    });
    // Two yoyo loops make one pass up and one back, 2 seconds in all, so 1.5 is halfway down.
    // OnComplete belongs to the whole tween and not to each pass, hence a single call.
    m.Update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);  // coming back
    m.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(done, 1);
}
