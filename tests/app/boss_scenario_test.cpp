// The boss and the chasers as a player meets them, headless: each arcade level started at its first boss
// wave shows the boss attacking and the bot living through an attack; each story escape is won by the bot
// and lost by a player who stands still, caught by the chaser.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/registration.h"
#include "persistence/save_data.h"
#include "platform/world.h"
#include "prepared_save.h"
#include "run_program.h"
#include "scenes/scene_graph.h"

namespace borvak::testing {
namespace {

using Trace = std::vector<nlohmann::json>;

Trace Play(const std::string& name, const std::string& args, const std::string& input = "", const std::string& dir = "") {
  const std::string d = dir.empty() ? ScratchDir("boss_" + name) : dir;
  std::ofstream(d + "/input.txt") << input;
  const ProgramRun run = RunBorvak("--headless --no-render --data-dir " + d + "/data --input " + d + "/input.txt --trace " +
                                       d + "/trace.jsonl " + args,
                                   d);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return ReadTrace(d + "/trace.jsonl");
}

struct ArcadeCase {
  const char* scene;
  const char* kind;
};

class BossScenario : public ::testing::TestWithParam<ArcadeCase> {};

TEST_P(BossScenario, FromItsFirstBossWaveTheBossAttacksAndTheBotLivesThroughAnAttack) {
  const ArcadeCase& c = GetParam();
  const Trace tr = Play(c.scene, std::string("--scene ") + c.scene + " --start-wave 30 --autoplay --seed 9 --seconds 60");
  EXPECT_LT(Find(tr, "music", 0, {{"clip", "boss_music"}}), tr.size());
  const std::size_t armed = Find(tr, "boss", 0, {{"state", "active"}});
  const std::size_t glide = Find(tr, "boss", armed, {{"state", "glide"}});
  const std::size_t attacking = Find(tr, "boss", glide, {{"state", "attack"}});
  ASSERT_LT(attacking, tr.size()) << "the boss comes in once the player crosses its line";
  const std::size_t first = Find(tr, "boss_attack", attacking);
  ASSERT_LT(first, tr.size());
  EXPECT_EQ(tr[first]["kind"], c.kind);

  // Lived through: play went on well past an attack (the boss goes on attacking through a game over).
  const std::size_t over = Find(tr, "game_over");
  const double end = over < tr.size() ? tr[over]["t"].get<double>() : 1e9;
  EXPECT_LT(tr[first]["t"].get<double>() + 4, end) << "the first attack was the bot's last";
}

INSTANTIATE_TEST_SUITE_P(Levels, BossScenario,
                         ::testing::Values(ArcadeCase{"g_jungle", "arm"}, ArcadeCase{"g_river", "glob"},
                                           ArcadeCase{"g_grass", "glob"}, ArcadeCase{"g_cliff", "arm"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The story's index of a scene, read from the boot scene's story list.
int StoryStep(const std::string& scene) {
  RegisterEverything();
  World::Reset();
  EXPECT_TRUE(World::Get().LoadScene("Boot").ok);
  int step = -1;
  if (const SceneGraph* sg = SceneGraph::instance())
    for (std::size_t i = 0; i < sg->story.size() && step < 0; ++i)
      if (const std::string* name = SceneGraph::SceneName(sg->story[i].scene); name && *name == scene)
        step = static_cast<int>(i);
  World::Reset();
  return step;
}

// From a save standing at the level, as a player resumes the story.
Trace PlayStory(const std::string& name, int step, bool autoplay, double seconds, std::string& dir) {
  dir = ScratchDir("boss_story_" + name);
  SaveData sd;
  sd.tutorialCompleted = true;
  sd.storyProgression = step;
  WriteSave(dir + "/data", sd);
  return Play(name, std::string(autoplay ? "--autoplay " : "") + "--seed 4 --seconds " + std::to_string(seconds),
             "2 tap-on ButtonStory\n", dir);
}

class StoryLevelScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(StoryLevelScenario, TheBotWinsTheLevelAndTheStoryGoesOn) {
  const std::string scene = GetParam();
  const int step = StoryStep(scene);
  ASSERT_GE(step, 0);
  std::string dir;
  const Trace tr = PlayStory(scene + "_won", step, true, 120, dir);
  const std::size_t loaded = Find(tr, "scene_loaded", 0, {{"scene", scene}});
  ASSERT_LT(loaded, tr.size());
  // The story goes on past the level within the run: only this level counts. The plane's escape ends in the
  // glitch, which is a game over of its own kind; nothing else may end a level the bot wins.
  const std::size_t won = Find(tr, "story", loaded, {{"progression", step + 1}});
  EXPECT_LT(won, tr.size()) << "the level was won";
  const std::size_t over = Find(tr, "game_over", loaded);
  if (scene == "g_plane_escape") {
    EXPECT_LT(over, won);
    EXPECT_EQ(over, Find(tr, "game_over", loaded, {{"reason", "glitch"}}));
  } else {
    EXPECT_GT(over, won);
  }
  if (scene.find("escape") != std::string::npos) {
    EXPECT_LT(Find(tr, "chaser", loaded), tr.size());
  }
  if (scene == "g_cave") {
    // The cave keeps its own high score (slot 4).
    const ProgramRun dump = RunBorvak("--dump-save " + dir + "/data/data.borvak", dir);
    const auto save = nlohmann::json::parse(dump.out, nullptr, false);
    ASSERT_TRUE(save.is_object()) << dump.err;
    EXPECT_GT(save["record"]["highScores"][4].get<int>(), 0) << save["record"]["highScores"];
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, StoryLevelScenario, ::testing::Values("g_cave", "g_cave_escape", "g_plane_escape"),
                         [](const auto& info) { return std::string(info.param); });

TEST(EscapeScenario, APlayerWhoStandsStillIsCaughtByTheChaser) {
  for (const char* scene : {"g_cave_escape", "g_plane_escape"}) {
    SCOPED_TRACE(scene);
    std::string dir;
    const Trace tr = PlayStory(std::string(scene) + "_idle", StoryStep(scene), false, 20, dir);
    const std::size_t start = Find(tr, "wave_started");
    ASSERT_LT(start, tr.size());
    const std::size_t over = Find(tr, "game_over", start);
    ASSERT_LT(over, tr.size());
    EXPECT_EQ(tr[over]["reason"], "deathplane");
    EXPECT_LT(tr[over]["t"].get<double>() - tr[start]["t"].get<double>(), 6) << "the chaser is quick about it";
  }
}

}  // namespace
}  // namespace borvak::testing
