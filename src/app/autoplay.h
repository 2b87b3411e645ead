#pragma once
// A simple bot for soak runs and benchmarks. It plays through the same input path as a person: each frame
// it may push the touch records of a tap or a swipe into the input layer. It taps to advance, and when an
// obstacle comes at it in its lane (or the boss's attack falls on the lane) it swipes to a neighbouring lane
// that is clear. After a won story level it
// taps the statistics sheet away, as a person would, so the story goes on. In a conversation it taps through
// the lines and, after a moment's thought, taps one of the offered option buttons, chosen by the run's seed.
// In the tutorial it does what each lesson asks: it reads the line to its end, then swipes to a clear lane,
// taps once or several times, runs for a pickup in the next lane, and plays the wave it is asked to win.
// In the workshop hub it looks round for a moment and leaves through the door.
// Not a cheat: it sees only what is on the screen and acts only through gestures.
//
// As it comes the bot has perfect reflexes. Set human, it plays as a good player does (the difficulty is
// tuned against it, docs/difficulty.md): it reacts a quarter of a second late (0.2 to 0.3 s), makes no other
// gesture while it reacts, now and then does not react to a threat at all, and taps five times a second.
// Its draws come from its own sequence, seeded by the run's seed, apart from the game's.
#include <array>
#include <cstdint>

#include "platform/input.h"

namespace borvak {

class Entity;

class Autoplay {
 public:
  static constexpr int FINGER = 7;              // apart from a person's fingers
  static constexpr std::uint64_t TAP_EVERY = 6;  // frames between taps: ten a second
  static constexpr float LOOK_AHEAD = 6.0f;      // world units ahead of the player that count as coming at it
  static constexpr float LOOK_BEHIND = 7.0f;     // and behind it, for what rises up the lanes
  static constexpr float LANE_TOLERANCE = 0.9f;
  static constexpr std::uint64_t SHEET_TAP_EVERY = 30;  // frames between taps on the statistics sheet
  static constexpr std::uint64_t LINE_TAP_EVERY = 12;   // frames between taps on a conversation's lines
  static constexpr std::uint64_t CHOOSE_AFTER = 40;     // frames an option set is looked at before a choice
  static constexpr std::uint64_t LOOK_AROUND = 90;      // frames in the workshop hub before the door
  static constexpr std::uint64_t HUMAN_TAP_EVERY = 12;       // frames between a person's taps, on average
  static constexpr std::uint64_t HUMAN_REACTION_MIN = 12;    // frames from seeing a threat to swiping
  static constexpr std::uint64_t HUMAN_REACTION_MAX = 18;
  static constexpr double HUMAN_MISS_CHANCE = 0.08;          // a threat seen but not dodged
  static constexpr std::uint64_t HUMAN_FORGET_AFTER = 60;    // frames a threat not reacted to stays ignored

  Autoplay();
  // Before a frame: pushes the touch due in it, or decides on the next gesture.
  void Frame();
  // The choices in conversations follow the run's seed, apart from the game's own random draws.
  void SetSeed(std::uint64_t seed) {
    _choices = seed;
    _reflexes = seed ^ 0x5851F42D4C957F2Dull;
  }
  void SetHuman(bool human) { _human = human; }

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
  // In the workshop hub; true when the bot has nothing else to do this frame.
  bool LeaveWorkshop();
  void QueueTapAt(Vec2 at);
  void QueueSwipe(bool right);
  // The next draw of the bot's own sequence, 0..1.
  double Draw();
  // In a level, as a person plays: a threat seen now (null: none) and the way out of it, if there is one.
  void PlayLikeAPerson(const Entity* threat, bool canSwipe, bool right);

  std::array<Touch, 3> _queue{};
  int _queued = 0;
  int _next = 0;
  std::uint64_t _frame = 0;
  std::uint64_t _lastTap = 0;
  std::uint64_t _choices = 0;      // the state of the choice sequence
  std::uint64_t _offerSince = 0;   // the frame the option set on screen was first seen; 0 when none is
  std::uint64_t _doorSince = 0;    // the frame the hub's door was first seen; 0 when it is not in sight
  bool _human = false;
  std::uint64_t _reflexes = 0;     // the state of the human mode's sequence
  std::uint64_t _swipeAt = 0;      // the frame a decided swipe is made; 0 when none is pending
  bool _swipeRight = false;
  std::uint64_t _nextTap = 0;
  const Entity* _ignored = nullptr;  // compared, never used: a threat the bot did not react to
  std::uint64_t _ignoredUntil = 0;
};

}  // namespace borvak
