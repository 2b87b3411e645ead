#pragma once
// A simple bot for soak runs and benchmarks. It plays through the same input path as a person: each frame
// it may push the touch records of a tap or a swipe into the input layer. It taps to advance, and when an
// obstacle comes at it in its lane it swipes to a neighbouring lane that is clear. After a won story level it
// taps the statistics sheet away, as a person would, so the story goes on. In a conversation it taps through
// the lines and, after a moment's thought, taps one of the offered option buttons, chosen by the run's seed.
// In the tutorial it does what each lesson asks: it reads the line to its end, then swipes to a clear lane,
// taps once or several times, runs for a pickup in the next lane, and plays the wave it is asked to win.
// Not a cheat: it sees only what is on the screen and acts only through gestures.
#include <array>
#include <cstdint>

#include "platform/input.h"

namespace borvak {

class Autoplay {
 public:
  static constexpr int FINGER = 7;              // apart from a person's fingers
  static constexpr std::uint64_t TAP_EVERY = 6;  // frames between taps: ten a second
  static constexpr float LOOK_AHEAD = 6.0f;      // world units ahead of the player that count as coming at it
  static constexpr float LANE_TOLERANCE = 0.9f;
  static constexpr std::uint64_t SHEET_TAP_EVERY = 30;  // frames between taps on the statistics sheet
  static constexpr std::uint64_t LINE_TAP_EVERY = 12;   // frames between taps on a conversation's lines
  static constexpr std::uint64_t CHOOSE_AFTER = 40;     // frames an option set is looked at before a choice

  Autoplay();
  // Before a frame: pushes the touch due in it, or decides on the next gesture.
  void Frame();
  // The choices in conversations follow the run's seed, apart from the game's own random draws.
  void SetSeed(std::uint64_t seed) { _choices = seed; }

 private:
  void QueueTap();
  // After a won story level; true when the bot has nothing else to do this frame.
  bool LeaveWonStoryLevel();
  // In a running conversation; true when the bot has nothing else to do this frame.
  bool TalkThrough();
  // In the tutorial's lessons; true when the bot has nothing else to do this frame.
  bool FollowTutorial();
  // While it waits for a pickup: a swipe towards one coming down a clear neighbouring lane.
  bool SeekPickup();
  void Push();
  void QueueTapAt(Vec2 at);
  void QueueSwipe(bool right);

  std::array<Touch, 3> _queue{};
  int _queued = 0;
  int _next = 0;
  std::uint64_t _frame = 0;
  std::uint64_t _lastTap = 0;
  std::uint64_t _choices = 0;      // the state of the choice sequence
  std::uint64_t _offerSince = 0;   // the frame the option set on screen was first seen; 0 when none is
};

}  // namespace borvak
