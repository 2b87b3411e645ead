/*
 * Checks when a level's replacement music applies: a table sets the clip and the listed positions
 * on one reused object, and each row compares Applies with the expected answer.
 */
#include "level/replace_music.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace borvak {
namespace {

TEST(ReplaceMusic, AppliesOnlyInStoryModeAtTheListedPositions) {
  ReplaceMusic rm;
  const AssetRef<AudioClip> story{"story", std::make_shared<const AudioClip>("story", std::vector<float>(2, 0.1f))};
  struct Case {
    bool story;
    int progression;
    bool clip;
    std::vector<int> positions;
    bool applies;
  } cases[] = {
      {true, 4, true, {2, 4}, true},  {true, 3, true, {2, 4}, false}, {false, 4, true, {2, 4}, false},
      {true, 4, false, {2, 4}, false}, {true, 4, true, {}, false},
  };
  for (const Case& c : cases) {
    // An empty reference means no clip, so the fourth row expects false although it is story play
    // and position 4 is listed.
    rm.replaceMusic = c.clip ? story : AssetRef<AudioClip>{};
    rm.progressionsToReplace = c.positions;
    EXPECT_EQ(rm.Applies(c.story, c.progression), c.applies) << c.story << " " << c.progression;
  }
}

}  // namespace
}  // namespace borvak
