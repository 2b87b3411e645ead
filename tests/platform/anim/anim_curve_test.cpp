#include "platform/anim/anim_curve.h"

#include <gtest/gtest.h>

namespace borvak {
namespace {

AnimCurve MakeCurve(AnimProperty p, std::vector<AnimKey> keys, bool seconds = false) {
  AnimCurve c;
  c.property = p;
  c.keys = std::move(keys);
  c.seconds = seconds;
  return c;
}

TEST(AnimCurve, LinearBetweenKeysAndFlatOutside) {
  const AnimCurve fade = MakeCurve(AnimProperty::COLOR_A, {{0.25f, 1}, {0.5f, 1}, {1, 0}});
  struct Case {
    float t;
    float expected;
  };
  const Case cases[] = {
      {0, 1},        // before the first key: held
      {0.25f, 1},    // on a key
      {0.4f, 1},     // between equal keys
      {0.75f, 0.5f}, // halfway down
      {0.9f, 0.2f},
      {1, 0},  // on the last key
  };
  for (const auto& c : cases) EXPECT_NEAR(fade.Evaluate(c.t, 2.0f), c.expected, 1e-5f) << "t=" << c.t;
}

TEST(AnimCurve, SecondsUseTheStateLength) {
  // Over a 2 s state, a key at 1 s sits at normalised 0.5.
  const AnimCurve rise = MakeCurve(AnimProperty::POSITION_Y, {{0, 0}, {1, 3}}, true);
  EXPECT_NEAR(rise.Evaluate(0.25f, 2.0f), 1.5f, 1e-5f);
  EXPECT_NEAR(rise.Evaluate(0.5f, 2.0f), 3.0f, 1e-5f);
  EXPECT_NEAR(rise.Evaluate(0.9f, 2.0f), 3.0f, 1e-5f);  // past the last key
}

TEST(AnimCurve, KeysAtTheSameTimeJump) {
  const AnimCurve jump = MakeCurve(AnimProperty::SCALE_X, {{0, 0}, {0.5f, 1}, {0.5f, 5}, {1, 5}});
  EXPECT_NEAR(jump.Evaluate(0.25f, 1), 0.5f, 1e-5f);
  EXPECT_NEAR(jump.Evaluate(0.5f, 1), 5.0f, 1e-5f);
}

TEST(AnimCurve, ChildFlagsAreSteps) {
  AnimCurve flag = MakeCurve(AnimProperty::CHILD_ACTIVE, {{0, 0}, {0.5f, 1}, {0.8f, 0}});
  flag.child = "Glow";
  EXPECT_EQ(flag.Evaluate(0.49f, 1), 0.0f);  // no interpolation towards the next key
  EXPECT_EQ(flag.Evaluate(0.5f, 1), 1.0f);
  EXPECT_EQ(flag.Evaluate(0.79f, 1), 1.0f);
  EXPECT_EQ(flag.Evaluate(1.0f, 1), 0.0f);
}

}  // namespace
}  // namespace borvak
