#include "platform/input.h"

#include <gtest/gtest.h>

namespace borvak {
namespace {

class InputCarry : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputCarry, UnseenTouchesAreKeptForTheNextPass) {
  Input::Push({0, TouchPhase::BEGAN, {10, 10}});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  // No recognition pass this frame (no physics step): the began phase must not be lost.
  Input::Push({0, TouchPhase::ENDED, {12, 10}});
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::ENDED);
  Input::NoteRecognitionPass();
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputCarry, StationaryRecordsAreNotCarriedAndTheCarryIsBounded) {
  Input::Push({0, TouchPhase::BEGAN, {0, 0}});
  Input::Push({0, TouchPhase::STATIONARY, {0, 0}});
  Input::BeginFrame();
  Input::BeginFrame();
  EXPECT_EQ(Input::TouchCount(), 1);
  for (int i = 0; i < 1000; ++i) {
    Input::Push({0, TouchPhase::MOVED, {static_cast<float>(i), 0}});
    Input::BeginFrame();
  }
  EXPECT_LE(Input::TouchCount(), 257);
}

}  // namespace
}  // namespace borvak
