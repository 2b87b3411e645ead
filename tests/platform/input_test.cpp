/*
 * Checks when touch records handed to the static Input become readable and how long they stay.
 * Push queues a record, BeginFrame stamps it with the frame number and publishes it, and
 * NoteRecognitionPass marks what is there as seen. Unseen records live on into the next frame
 * while BeginFrame is told that time runs. Input is shared by the whole process, so the fixture
 * resets it around each test.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

namespace borvak {
namespace {

class InputCarry : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputCarry, UnseenTouchesAreKeptForTheNextPassAndStampedWithTheirFrame) {
  Input::Push({0, TouchPhase::BEGAN, {10, 10}});
  Input::BeginFrame(1, true);
  ASSERT_EQ(Input::TouchCount(), 1);
  // No recognition pass this frame (no physics step): the began phase must not be lost.
  Input::Push({0, TouchPhase::ENDED, {12, 10}});
  Input::BeginFrame(2, true);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
  EXPECT_EQ(Input::GetTouch(0).frame, 1u);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::ENDED);
  EXPECT_EQ(Input::GetTouch(1).frame, 2u);
  // Both records now count as seen, so frame 3 starts empty; without this call they would still be
  // waiting.
  Input::NoteRecognitionPass();
  Input::BeginFrame(3, true);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputCarry, NothingIsKeptWhileTimeStandsStill) {
  Input::Push({0, TouchPhase::BEGAN, {10, 10}});
  Input::BeginFrame(1, false);
  EXPECT_EQ(Input::TouchCount(), 1);  // this frame's own records are there for a paused-input pass
  Input::BeginFrame(2, false);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputCarry, StationaryRecordsAreNotCarriedAndTheCarryIsBounded) {
  Input::Push({0, TouchPhase::BEGAN, {0, 0}});
  Input::Push({0, TouchPhase::STATIONARY, {0, 0}});
  Input::BeginFrame(1, true);
  Input::BeginFrame(2, true);
  EXPECT_EQ(Input::TouchCount(), 1);
  for (int i = 0; i < 1000; ++i) {
    Input::Push({0, TouchPhase::MOVED, {static_cast<float>(i), 0}});
    Input::BeginFrame(3 + static_cast<std::uint64_t>(i), true);
  }
  // No pass is ever noted here, so without a bound the records would add up to 1001: the first
  // BEGAN and 1000 MOVED.
  EXPECT_LE(Input::TouchCount(), 257);
}

}  // namespace
}  // namespace borvak
