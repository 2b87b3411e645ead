#pragma once
// The save record: every piece of persistent state. The member order is the order in the file (see
// docs/save-format.md), so members are only ever added at the end through a new record version.
#include <array>
#include <cstdint>

namespace borvak {

class SaveData {
 public:
  static constexpr std::size_t HIGH_SCORE_SLOTS = 6;
  static constexpr std::size_t MEMBER_COUNT = 42;

  bool tutorialCompleted = false;
  int32_t storyProgression = 0;
  bool storyCompleted = false;
  bool workshopTutorialCompleted = false;
  bool costumeDialogueCompleted = false;
  int32_t scrapCollected = 0;
  int32_t paintCollected = 0;
  int32_t closeCalls = 0;
  int32_t totalDodges = 0;
  int32_t totalAdvances = 0;
  int32_t borvaksDodged = 0;
  int32_t rocksDodged = 0;
  int32_t splattersDodged = 0;
  float totalTimePlayed = 0;
  std::array<int32_t, HIGH_SCORE_SLOTS> highScores{};
  int32_t birdsScared = 0;
  int32_t grassFluffed = 0;
  int32_t crabsSpooked = 0;
  int32_t frogsSpooked = 0;
  int32_t fishSpooked = 0;
  uint64_t costumes = 0;
  uint64_t decorations = 0;
  bool vibrationEnabled = true;
  float musixVolume = 1.0f;
  float sfxVolume = 1.0f;
  int32_t workshopSong = 0;
  int32_t workshopDialogue = 0;
  int32_t expandInt1 = 0;
  int32_t expandInt2 = 0;
  int32_t expandInt3 = 0;
  float expandFloat1 = 0;
  float expandFloat2 = 0;
  float expandFloat3 = 0;
  uint64_t expandUlong = 0;
  uint32_t expandUint = 0;
  bool expandBool1 = false;
  bool expandBool2 = false;
  bool expandBool3 = false;
  bool expandBool4 = false;
  bool expandBool5 = false;
  int32_t versionID = 0;
  int32_t validityCode = 0;

  // The record's own copy (used for the level snapshot): everything but the reserved members, which keep
  // their initial values. The C++ copy constructor copies everything, as loading needs.
  static SaveData CopyFrom(const SaveData& source);

  bool operator==(const SaveData&) const = default;
};

// What b..a added: counters subtract, flags or, settings and progress take the larger, bit sets or;
// the rest keeps its initial value. Counters wrap rather than overflow.
SaveData operator-(const SaveData& a, const SaveData& b);

}  // namespace borvak
