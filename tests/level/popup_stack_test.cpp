// Point popups that come close together are placed apart, and the stack stays short.
#include <gtest/gtest.h>

#include "level/popup_stack.h"

namespace borvak {
namespace {

constexpr float S = PopupStack::SPACING;

TEST(PopupStack, PopupsShownTogetherStandOneAboveTheOther) {
  PopupStack stack;
  EXPECT_FLOAT_EQ(stack.Place({1, 2}, 10.0).y, 2);
  EXPECT_FLOAT_EQ(stack.Place({1, 2}, 10.0).y, 2 + S);
  EXPECT_FLOAT_EQ(stack.Place({1.5f, 2}, 10.0).y, 2 + 2 * S);  // the player moved a little: still in the way
  EXPECT_FLOAT_EQ(stack.Place({1 + PopupStack::NEAR_X, 2}, 10.0).y, 2);  // far enough to the side
}

TEST(PopupStack, APopupGoesBackToThePlayerOnceTheOthersHaveRisenClearOrGone) {
  PopupStack stack;
  stack.Place({0, 0}, 0.0);
  // Risen less than a popup's height: the next one goes just above it, where the two stay apart.
  const double early = 0.2;
  EXPECT_FLOAT_EQ(stack.Place({0, 0}, early).y, PopupStack::RISE_SPEED * early + S);
  stack.Clear();
  stack.Place({0, 0}, 0.0);
  EXPECT_FLOAT_EQ(stack.Place({0, 0}, S / PopupStack::RISE_SPEED + 0.01).y, 0);  // risen clear
  stack.Clear();
  stack.Place({0, 0}, 0.0);
  stack.Place({0, 0}, 0.0);
  EXPECT_FLOAT_EQ(stack.Place({0, 0}, PopupStack::LIFETIME).y, 0);  // both gone
}

TEST(PopupStack, PastTheTallestStackANewPopupTakesTheOldestOnesPlace) {
  PopupStack stack;
  for (int i = 0; i < PopupStack::MAX_STACK; ++i) EXPECT_FLOAT_EQ(stack.Place({0, 0}, 0.0).y, i * S);
  EXPECT_FLOAT_EQ(stack.Place({0, 0}, 0.0).y, 0);
  EXPECT_FLOAT_EQ(stack.Place({0, 0}, 0.0).y, 0);  // still the oldest's place: no taller stack
}

}  // namespace
}  // namespace borvak
