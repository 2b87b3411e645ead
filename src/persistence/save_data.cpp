/*
 * Copies and subtracts save records to measure what a level added. StatManager stores a CopyFrom
 * of the record when the level starts, then subtracts that snapshot from the current record with
 * operator-. Both work member by member, so a member not named in them keeps its initial value in
 * the result.
 */
#include "persistence/save_data.h"

#include <algorithm>

namespace borvak {

namespace {
// Subtracts as unsigned, where wrapping is defined, since signed overflow would be undefined. For
// example, -2147483648 minus 1 gives 2147483647.
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
}  // namespace

// A new counter has to be added here as well as to operator-. Left out here, it would be 0 in the
// snapshot, and a level taking it from 40 to 42 would report 42 instead of 2.
SaveData SaveData::CopyFrom(const SaveData& s) {
  SaveData d;
  d.tutorialCompleted = s.tutorialCompleted;
  d.storyProgression = s.storyProgression;
  d.storyCompleted = s.storyCompleted;
  d.workshopTutorialCompleted = s.workshopTutorialCompleted;
  d.costumeDialogueCompleted = s.costumeDialogueCompleted;
  d.scrapCollected = s.scrapCollected;
  d.paintCollected = s.paintCollected;
  d.closeCalls = s.closeCalls;
  d.totalDodges = s.totalDodges;
  d.totalAdvances = s.totalAdvances;
  d.borvaksDodged = s.borvaksDodged;
  d.rocksDodged = s.rocksDodged;
  d.splattersDodged = s.splattersDodged;
  d.totalTimePlayed = s.totalTimePlayed;
  d.highScores = s.highScores;
  d.birdsScared = s.birdsScared;
  d.grassFluffed = s.grassFluffed;
  d.crabsSpooked = s.crabsSpooked;
  d.frogsSpooked = s.frogsSpooked;
  d.fishSpooked = s.fishSpooked;
  d.costumes = s.costumes;
  d.decorations = s.decorations;
  d.vibrationEnabled = s.vibrationEnabled;
  d.musixVolume = s.musixVolume;
  d.sfxVolume = s.sfxVolume;
  d.workshopSong = s.workshopSong;
  d.workshopDialogue = s.workshopDialogue;
  d.versionID = s.versionID;
  d.validityCode = s.validityCode;
  return d;
}

SaveData operator-(const SaveData& a, const SaveData& b) {
  SaveData d;
  // A negative difference is meaningful: scrap falling from 120 to 100 through spending gives -20.
  d.scrapCollected = Sub(a.scrapCollected, b.scrapCollected);
  d.paintCollected = Sub(a.paintCollected, b.paintCollected);
  d.closeCalls = Sub(a.closeCalls, b.closeCalls);
  d.totalDodges = Sub(a.totalDodges, b.totalDodges);
  d.totalAdvances = Sub(a.totalAdvances, b.totalAdvances);
  d.borvaksDodged = Sub(a.borvaksDodged, b.borvaksDodged);
  d.rocksDodged = Sub(a.rocksDodged, b.rocksDodged);
  d.splattersDodged = Sub(a.splattersDodged, b.splattersDodged);
  d.totalTimePlayed = a.totalTimePlayed - b.totalTimePlayed;
  d.birdsScared = Sub(a.birdsScared, b.birdsScared);
  d.grassFluffed = Sub(a.grassFluffed, b.grassFluffed);
  d.crabsSpooked = Sub(a.crabsSpooked, b.crabsSpooked);
  d.frogsSpooked = Sub(a.frogsSpooked, b.frogsSpooked);
  d.fishSpooked = Sub(a.fishSpooked, b.fishSpooked);
  // A flag already true at the start stays true here, so it doesn't tell whether the level set it.
  d.tutorialCompleted = a.tutorialCompleted || b.tutorialCompleted;
  d.storyCompleted = a.storyCompleted || b.storyCompleted;
  d.vibrationEnabled = a.vibrationEnabled || b.vibrationEnabled;
  // Progress isn't a difference either: 5 before and 6 now gives 6, and a reset from 5 to 0 gives
  // 5.
  d.storyProgression = std::max(a.storyProgression, b.storyProgression);
  d.musixVolume = std::max(a.musixVolume, b.musixVolume);
  d.sfxVolume = std::max(a.sfxVolume, b.sfxVolume);
  d.workshopSong = std::max(a.workshopSong, b.workshopSong);
  d.workshopDialogue = std::max(a.workshopDialogue, b.workshopDialogue);
  // The union also holds the bits already set in the snapshot, not just the newly gained ones.
  d.costumes = a.costumes | b.costumes;
  d.decorations = a.decorations | b.decorations;
  return d;
}

}  // namespace borvak
