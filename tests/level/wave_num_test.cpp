/*
 * Tests the vertical wave label: first the pure layout of its text, then a live label that follows
 * the level's mode and wave count.
 */
#include "level/wave_num.h"

#include <gtest/gtest.h>

#include "level_fixture.h"

namespace borvak::level_test {
namespace {

// Only the wave is split into digits: 10 takes two lines, while the count 12 stays whole on one.
// The arcade rows pass -1 and show neither slash nor count.
TEST(WaveNum, LayoutPutsOneCharacterOnEachLine) {
  struct Case {
    int wave;
    bool story;
    int count;
    const char* shown;
  } cases[] = {
      {1, false, -1, "W\nA\nV\nE\n\n1"},
      {12, false, -1, "W\nA\nV\nE\n\n1\n2"},
      {105, false, -1, "W\nA\nV\nE\n\n1\n0\n5"},
      {100, false, -1, "W\nA\nV\nE\n\n1\n0\n0"},
      {3, true, 5, "W\nA\nV\nE\n\n3\n/\n5"},
      {10, true, 12, "W\nA\nV\nE\n\n1\n0\n/\n12"},
  };
  for (const Case& c : cases) EXPECT_EQ(WaveNum::Layout(c.wave, c.story, '/', c.count), c.shown) << c.wave;
}

class WaveNumTest : public LevelTest {};

TEST_F(WaveNumTest, StoryLabelNeverShowsAWaveBeyondTheLast) {
  GameManager* gm = MakeLevel();
  gm->numWaves = 0;  // so the first wave already lies beyond the level's waves
  Entity* label = Make("Wave", "WaveNum");
  auto* text = label->AddComponent<UiText>();
  text->text = "scene";
  auto* wn = label->AddComponent<WaveNum>();
  Frames(1);
  EXPECT_EQ(text->text, "scene");  // arcade: the scene's text stands until wave 2
  gm->SetStoryMode();
  wn->UpdateWaveNumber();
  // Story play caps the wave at numWaves, so wave 1 of 0 reads 0; back in arcade mode the 1 is
  // shown uncapped.
  EXPECT_EQ(text->text, "W\nA\nV\nE\n\n0\n/\n0");
  gm->SetArcadeMode();
  wn->UpdateWaveNumber();
  EXPECT_EQ(text->text, "W\nA\nV\nE\n\n1\n/\n0");
}

}  // namespace
}  // namespace borvak::level_test
