/*
 * Checks curve evaluation against values worked out by hand, then loading from JSON, then loading
 * through the asset folder. The first tests build curves in code and need no world. The asset test
 * opens one, because curves listed in a content file are reached through Resources.
 */
#include "platform/anim/animation_curve.h"

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace mma {
namespace {

// Keys at 0, 1 and 3 with tangents of every sign.
AnimationCurve ThreeKeys() { return AnimationCurve({{1, 2, 1, -1}, {0, 0, 0, 2}, {3, 1, 0.5f, 0}}); }

TEST(AnimationCurveTest, EvaluatesItsKeysAtTheirTimesAndTheHermiteSplineBetween) {
    AnimationCurve c = ThreeKeys();
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 0) << "keys are kept in time order";
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 1);
    // Between 1 (value 2, out -1) and 3 (value 1, in 0.5) at t = 1.5: dt 2, s 0.25;
    // h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875:
    // 0.84375*2 + 0.140625*2*-1 + 0.15625*1 + -0.046875*2*0.5 = 1.515625.
    EXPECT_NEAR(c.Evaluate(1.5f), 1.515625f, 1e-6f);
    // Between 0 (value 0, out 2) and 1 (value 2, in 1) at t = 0.5: 0.5*0 + 0.125*2 + 0.5*2 - 0.125*1.
    EXPECT_NEAR(c.Evaluate(0.5f), 1.125f, 1e-6f);
}

TEST(AnimationCurveTest, EndsAreClampedAndSmallCurvesAreConstant) {
    AnimationCurve c = ThreeKeys();
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 0) << "before the first key: its value";
    EXPECT_FLOAT_EQ(c.Evaluate(50), 1) << "after the last key: its value";
    // NaN reads as 0, which is also this curve's first value.
    EXPECT_FLOAT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0);

    AnimationCurve one({{2, 7, 5, 5}});
    // One key makes a constant, so its tangents of 5 have no effect before, at or after time 2.
    for (float t : {-1.0f, 2.0f, 9.0f}) EXPECT_FLOAT_EQ(one.Evaluate(t), 7);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0) << "a curve without keys reads 0";

    AnimationCurve line = AnimationCurve::Linear(0, 1, 4, 3);
    // The slope is (3 - 1) / 4 = 0.5, so time 1 gives 1 + 0.5 = 1.5.
    EXPECT_NEAR(line.Evaluate(1), 1.5f, 1e-6f) << "a linear curve is straight between its ends";
    line.AddKey(2, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(2), 10) << "an added key goes in its place";
}

TEST(AnimationCurveTest, LoadsFromContentAndReportsTheKeysItLeavesOut) {
    std::vector<std::string> problems;
    auto c = AnimationCurve::FromJson(Json::parse(R"({"keys": [
        {"time": 1, "value": 3, "inTangent": 0.5},
        {"time": 0, "value": 1, "outTangent": 2},
        {"value": 4},
        "key",
        {"time": 2, "value": 1e300},
        {"time": 3, "value": 0, "outTangent": "steep"}]})"),
                                      problems);
    // The entries at times 1, 0 and 3 survive and are sorted. The other three are dropped with one
    // problem each, and the text tangent at time 3 adds the fourth while its key stays, reading 0.
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].outTangent, 2);
    EXPECT_EQ(c.keys()[1].inTangent, 0.5f);
    EXPECT_EQ(c.keys()[2].outTangent, 0);
    EXPECT_EQ(problems.size(), 4u) << "no time, not an object, a value past a float, a tangent that is text";

    problems.clear();
    EXPECT_EQ(AnimationCurve::FromJson(Json::parse(R"([{"time": 0, "value": 5}])"), problems).Evaluate(3), 5)
        << "a plain list of keys";
    EXPECT_TRUE(problems.empty());
    // A bare number is neither an object with keys nor a list, so it gives an empty curve and one
    // problem.
    EXPECT_EQ(AnimationCurve::FromJson(Json::parse("17"), problems).length(), 0);
    EXPECT_EQ(problems.size(), 1u);
}

class CurveAssetTest : public test::WorldTest {
protected:
    CurveAssetTest() {
        // Set before Reopen, so that the world the tests use finds the content folder beside this
        // source.
        nextSettings().contentFolder = std::filesystem::path(__FILE__).parent_path() / "content";
        Reopen();
    }
};

TEST_F(CurveAssetTest, AFolderListsCurvesAsAssets) {
    auto* asset = world().Get<Resources>().Load<AnimationCurveAsset>("Curves/Regen");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->curve.length(), 2);
    EXPECT_FLOAT_EQ(asset->curve.Evaluate(10), 0.5f);
}

}  // namespace
}  // namespace mma
