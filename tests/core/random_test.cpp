/*
 * Checks the bounds of the random draws, their repeatability from a seed, and the record kept of
 * them. Values given to Script are used up before generated ones, which lets a test fix an outcome
 * and then read back which ranges were asked for.
 */
#include "platform/core/random.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace mma {
namespace {

TEST(RandomTest, IntRangesExcludeTheTopAndFloatRangesIncludeBoth) {
    Random r(1);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        // With three possible values, 2000 draws are ample to meet both the lowest and the
        // highest.
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float e = r.Value01Exclusive();
        ASSERT_LT(e, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(r.Range(7, 2), 7) << "a reversed range does not fail";
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, ScriptedDrawsComeFirstAndEveryDrawIsRecorded) {
    Random r(1);
    r.Script({149, 0.25});
    EXPECT_EQ(r.Range(0, 1000), 149);
    EXPECT_FLOAT_EQ(r.Range(0.0f, 1.0f), 0.25f);
    // Two values were scripted and two have been drawn, so the next draw is generated, yet it is
    // recorded with its bounds like the others.
    EXPECT_FALSE(r.scripted());
    r.Range(1499, 20499);
    ASSERT_EQ(r.Draws().size(), 3u);
    EXPECT_TRUE(r.Draws()[0].isInt);
    EXPECT_EQ(r.Draws()[0].b, 1000);
    EXPECT_FALSE(r.Draws()[1].isInt);
    EXPECT_EQ(r.Draws()[2].a, 1499);
    EXPECT_EQ(r.Draws()[2].b, 20499);
}

}  // namespace
}  // namespace mma

namespace mma {
namespace {

TEST(RandomTest, APointInsideTheUnitSphereTakesThreeDrawsAndLiesInside) {
    Random r(7);
    float farthest = 0;
    for (int i = 0; i < 5000; ++i) {
        // Cleared each round, so the count below belongs to one point.
        r.ClearDraws();
        Vector3 p = r.insideUnitSphere();
        ASSERT_EQ(r.Draws().size(), 3u) << "every point, near or far, takes three draws";
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        farthest = std::max(farthest, p.magnitude());
    }
    EXPECT_GT(farthest, 0.99f) << "the whole ball is reached";

    // The draws in their documented order: z, the angle in degrees, the radius cubed.
    r.Script({0.0, 90.0, 0.125});
    // z 0 leaves a circle of radius 1, 90 degrees points along y, and the cube root of 0.125 is
    // 0.5, giving (0, 0.5, 0).
    Vector3 p = r.insideUnitSphere();
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 0.5f, 1e-6f);
    EXPECT_NEAR(p.z, 0.0f, 1e-6f);
    r.Script({1.0, 0.0, 1.0});
    p = r.insideUnitSphere();
    EXPECT_LE(p.sqrMagnitude(), 1.0f) << "the pole on the surface";
    EXPECT_NEAR(p.z, 1.0f, 1e-6f);
    r.Script({-5.0, 1e9, 2.0});  // scripted values outside the ranges still give a point inside
    EXPECT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);

    Random a(42), b(42);
    // Exact equality holds because both generators start from the same seed and take the same
    // draws.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.insideUnitSphere(), b.insideUnitSphere());
}

}  // namespace
}  // namespace mma
