// The endings of a story level, played headless from the menu with a save that stands at a story level, and
// the level's menus driven by keys.
#include <gtest/gtest.h>

#include <filesystem>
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

struct StoryLevel {
  int step = -1;
  std::string scene;
};

// The first game level of the story list the game ships.
StoryLevel FirstStoryLevel() {
  RegisterEverything();
  World::Reset();
  const SceneLoadResult r = World::Get().LoadScene("Boot");
  EXPECT_TRUE(r.ok) << r.error;
  StoryLevel level;
  if (const SceneGraph* sg = SceneGraph::instance())
    for (std::size_t i = 0; i < sg->story.size() && level.step < 0; ++i)
      if (sg->story[i].mode == SceneGraph::StoryMode::GAME)
        if (const std::string* name = SceneGraph::SceneName(sg->story[i].scene))
          level = {static_cast<int>(i), *name};
  World::Reset();
  return level;
}

nlohmann::json SavedRecord(const std::string& dir) {
  const ProgramRun dump = RunBorvak("--dump-save " + dir + "/data/data.borvak", dir);
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  const auto j = nlohmann::json::parse(dump.out, nullptr, false);
  return j.is_object() ? j["record"] : nlohmann::json::object();
}

struct Played {
  ProgramRun run;
  Trace trace;
  std::string dir;
};

// `scene` empty: from the boot scene and the menu, as a player starts.
// `dir` empty: a fresh scratch folder of that name.
Played Play(const std::string& name, const std::string& scene, const std::string& input, double seconds,
            const std::string& extra = "", const std::string& dir = "") {
  Played p;
  p.dir = dir.empty() ? ScratchDir("story_endings_" + name) : dir;
  std::ofstream(p.dir + "/input.txt") << input;
  std::string args = "--headless --no-render --seconds " + std::to_string(seconds) + " --data-dir " + p.dir +
                     "/data --input " + p.dir + "/input.txt --trace " + p.dir + "/trace.jsonl " + extra;
  if (!scene.empty()) args += " --scene " + scene;
  p.run = RunBorvak(args, p.dir);
  p.trace = ReadTrace(p.dir + "/trace.jsonl");
  return p;
}

// A save standing at the story level, with the tutorial behind it; the story button resumes there.
Played PlayStory(const std::string& name, const StoryLevel& level, const std::string& input, double seconds,
                 const std::string& extra = "") {
  const std::string dir = ScratchDir("story_endings_" + name);
  SaveData sd;
  sd.tutorialCompleted = true;
  sd.storyProgression = level.step;
  WriteSave(dir + "/data", sd);
  return Play(name, "", "2 tap-on ButtonStory\n" + input, seconds, extra, dir);
}

std::size_t Count(const Trace& tr, const std::string& event, std::size_t from, const nlohmann::json& match) {
  std::size_t n = 0;
  for (std::size_t i = Find(tr, event, from, match); i < tr.size(); i = Find(tr, event, i + 1, match)) ++n;
  return n;
}

// Every way out of a lost or paused story level. The idle player is lost well before 20 s and the retry menu
// is up by then.
TEST(StoryEndings, EveryWayOutOfAStoryLevelKeepsTheStoryWhereItWas) {
  const StoryLevel level = FirstStoryLevel();
  ASSERT_GE(level.step, 0);
  struct Case {
    const char* name;
    const char* input;  // after the story button at 2 s
    bool lost;          // through the game-over sequence and the retry menu
    bool restart;       // else back to the menu
  } cases[] = {
      {"retry", "20 tap-on ButtonRetry\n", true, true},
      {"give_up", "20 tap-on ButtonGiveUp\n", true, false},
      // The retry menu by keys: it opens on Retry; the hidden pause menu's elements below it are not chosen.
      {"retry_keys", "20 key down\n21 key return\n", true, true},
      {"give_up_keys", "20 key right\n20.5 key return\n", true, false},
      {"pause_restart", "5 tap-on ButtonPause\n6 tap-on ButtonRestart\n", false, true},
      {"pause_exit", "5 tap-on ButtonPause\n6 tap-on ButtonExit\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Played p = PlayStory(c.name, level, c.input, 25);
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    const Trace& tr = p.trace;
    const nlohmann::json here = {{"level", level.scene}, {"index", level.step}};
    const std::size_t start = Find(tr, "story", 0, {{"progression", level.step}, {"scene", level.scene}});
    ASSERT_LT(start, tr.size());
    ASSERT_LT(Find(tr, "analytics", start, {{"name", "level_start"}, {"index", level.step}}), tr.size());

    std::size_t out = 0;  // where the way out begins
    if (c.lost) {
      const std::size_t over = Find(tr, "game_over", start);
      ASSERT_LT(over, tr.size());
      EXPECT_LT(Find(tr, "analytics", over, {{"name", "level_fail"}, {"index", level.step}}), tr.size());
      const std::size_t seq = Find(tr, "sequence", over, {{"name", "game_over"}});
      const std::size_t retry = Find(tr, "sequence", seq, {{"name", "retry_menu"}});
      ASSERT_LT(retry, tr.size());
      EXPECT_EQ(Find(tr, "sequence", 0, {{"name", "stats_sheet"}}), tr.size());  // a story loss shows no sheet
      EXPECT_LT(Find(tr, "sfx", seq, {{"clip", "retry_music"}}), tr.size());
      EXPECT_LT(tr[retry]["t"].get<double>(), 20.0);
      out = retry + 1;
    } else {
      const std::size_t pause = Find(tr, "pause", start);
      ASSERT_LT(pause, tr.size());
      out = Find(tr, "resume", pause, {{"countdown", false}});  // the pause menu resumes at once
      ASSERT_LT(out, tr.size());
    }

    if (c.restart) {
      const std::size_t fail = Find(tr, "analytics", out, {{"name", "level_fail"}, {"index", level.step}});
      const std::size_t request = Find(tr, "scene_request", out, {{"how", "index"}, {"scene", level.scene}});
      ASSERT_LT(request, tr.size()) << "the same scene is loaded again by its index";
      EXPECT_LT(fail, request);
      const std::size_t reload = Find(tr, "scene_loaded", request, {{"scene", level.scene}});
      ASSERT_LT(reload, tr.size());
      // Still the same story step, in story mode: the level starts as a story level again.
      EXPECT_LT(Find(tr, "analytics", reload, {{"name", "level_start"}, {"index", level.step}}), tr.size());
      EXPECT_EQ(Find(tr, "story", start + 1), tr.size());
      EXPECT_EQ(p.run.Summary()["scene"], level.scene);
    } else {
      const std::size_t request = Find(tr, "scene_request", out, {{"scene", SceneGraph::MENU_SCENE}});
      ASSERT_LT(request, tr.size());
      EXPECT_LT(Find(tr, "scene_loaded", request, {{"scene", SceneGraph::MENU_SCENE}}), tr.size());
      // One quit, reported once although the level and the scene flow both take part in leaving.
      EXPECT_EQ(Count(tr, "analytics", out, {{"name", "level_quit"}}), 1u);
      EXPECT_EQ(p.run.Summary()["scene"], SceneGraph::MENU_SCENE);
    }
    EXPECT_EQ(p.run.Summary()["progression"], level.step);
    EXPECT_EQ(SavedRecord(p.dir)["storyProgression"], level.step);
  }
}

TEST(StoryEndings, AWonStoryLevelShowsGradeZAndATapOnTheSheetMovesTheStoryOn) {
  const StoryLevel level = FirstStoryLevel();
  ASSERT_GE(level.step, 0);
  // The bot wins the level and taps the sheet once it is up.
  const Played p = PlayStory("won", level, "", 45, "--autoplay");
  ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
  const Trace& tr = p.trace;
  const std::size_t win = Find(tr, "state", 0, {{"to", "GAME_WIN"}});
  ASSERT_LT(win, tr.size()) << "the bot did not win the story level";
  const std::size_t sheet = Find(tr, "sequence", win, {{"name", "stats_sheet"}});
  ASSERT_LT(sheet, tr.size());
  EXPECT_EQ(tr[sheet]["grade"], "Z");  // a story level always grades Z, whatever the score
  EXPECT_EQ(Find(tr, "scene_request", win, {{"how", "index"}}), tr.size());  // no retry offered

  const std::size_t done = Find(tr, "analytics", sheet, {{"name", "level_complete"}, {"index", level.step}});
  const std::size_t next = Find(tr, "story", sheet, {{"progression", level.step + 1}});
  ASSERT_LT(next, tr.size());
  EXPECT_LT(done, next);
  EXPECT_EQ(Find(tr, "scene_request", sheet, {{"scene", SceneGraph::MENU_SCENE}}), tr.size());
  EXPECT_GE(SavedRecord(p.dir)["storyProgression"].get<int>(), level.step + 1);
}

TEST(StoryEndings, AnArcadeSheetGradesByScoreAndItsRetryOptionsTakeKeys) {
  // The idle arcade player scores far below 50,000 and is on the sheet by 37 s; the sheet opens on Retry.
  const Played p = Play("arcade_sheet", "g_jungle", "37 key return\n", 39);
  ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
  const Trace& tr = p.trace;
  const std::size_t sheet = Find(tr, "sequence", 0, {{"name", "stats_sheet"}});
  ASSERT_LT(sheet, tr.size());
  EXPECT_EQ(tr[sheet]["grade"], "C");
  const std::size_t request = Find(tr, "scene_request", sheet, {{"scene", "g_jungle"}});
  ASSERT_LT(request, tr.size());
  EXPECT_NEAR(tr[request]["t"].get<double>(), 37.0, 0.1);
}

TEST(LevelMenuKeys, EscapePausesTheArrowsChooseAndEnterResumesWhileOutsideTheMenuKeysStayGestures) {
  // Down and back up before Enter: were the arrows not choosing, Enter would press Restart instead.
  const Played p = Play("pause_keys", "g_jungle",
                        "2.5 key left\n3 key escape\n3.5 key down\n4 key up\n4.5 key return\n7.5 key right\n", 9);
  ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
  const Trace& tr = p.trace;
  const std::size_t play = Find(tr, "state", 0, {{"to", "GAMEPLAY"}});
  ASSERT_LT(play, tr.size());
  ASSERT_LT(tr[play]["t"].get<double>(), 2.5);
  const std::size_t left = Find(tr, "dodge", play, {{"direction", -1}});
  ASSERT_LT(left, tr.size()) << "an arrow in play is a swipe";
  const std::size_t pause = Find(tr, "pause", left);
  ASSERT_LT(pause, tr.size());
  EXPECT_NEAR(tr[pause]["t"].get<double>(), 3.0, 0.05);
  const std::size_t resume = Find(tr, "resume", pause);
  ASSERT_LT(resume, tr.size());
  EXPECT_EQ(tr[resume]["countdown"], true);
  EXPECT_NEAR(tr[resume]["t"].get<double>(), 4.5 + 1.5, 0.05);
  EXPECT_EQ(Find(tr, "dodge", pause, {{"direction", -1}}), tr.size()) << "the arrows moved the player while paused";
  EXPECT_EQ(Find(tr, "scene_request"), tr.size());
  // Once the menu is gone the arrows are swipes again.
  const std::size_t right = Find(tr, "dodge", resume, {{"direction", 1}});
  ASSERT_LT(right, tr.size());
  EXPECT_NEAR(tr[right]["t"].get<double>(), 7.5, 0.1);
}

TEST(LevelMenuKeys, EscapeAndBackspaceInThePauseMenuResumeThroughTheCountdownLikeResume) {
  const Played p = Play("pause_escape", "g_jungle", "3 key escape\n4 key escape\n7 key escape\n8 key backspace\n", 10);
  ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
  const Trace& tr = p.trace;
  std::size_t at = 0;
  for (const double key : {4.0, 8.0}) {
    const std::size_t pause = Find(tr, "pause", at);
    ASSERT_LT(pause, tr.size());
    EXPECT_NEAR(tr[pause]["t"].get<double>(), key - 1, 0.05);
    const std::size_t resume = Find(tr, "resume", pause);
    ASSERT_LT(resume, tr.size()) << "the key at " << key << " s did not resume";
    EXPECT_EQ(tr[resume]["countdown"], true);
    EXPECT_NEAR(tr[resume]["t"].get<double>(), key + 1.5, 0.05);
    at = resume;
  }
  EXPECT_EQ(Find(tr, "scene_request"), tr.size());
}

// A finger held from play across the sheet's opening, a tap on the level's pause button above the sheet and
// a step towards it: none of them presses anything or takes the keys away from the sheet's buttons.
TEST(LevelMenuKeys, TheStatisticsSheetKeepsTheKeysAndTakesOnlyPressesMadeAfterItOpened) {
  // (160, 250) is the middle of the sheet's RETRY button.
  const Played p = Play("sheet_focus", "g_jungle",
                        "1 touch 1 began 160 250\n20 touch 1 ended 160 250\n30 tap-on ButtonPause\n33 key up\n"
                        "37 key return\n",
                        38);
  ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
  const Trace& tr = p.trace;
  const std::size_t sheet = Find(tr, "sequence", 0, {{"name", "stats_sheet"}});
  ASSERT_LT(sheet, tr.size());
  ASSERT_LT(tr[sheet]["t"].get<double>(), 20.0) << "the held finger must lift over the open sheet";
  const std::size_t request = Find(tr, "scene_request");
  ASSERT_LT(request, tr.size()) << "Enter did not press RETRY";
  EXPECT_NEAR(tr[request]["t"].get<double>(), 37.0, 0.05);
  EXPECT_EQ(tr[request]["scene"], "g_jungle");
}

TEST(LevelMenuKeys, TheVolumeSlidersOfThePauseMenuStepByKeysAndSaveTheSetting) {
  // From Resume, three steps down is the music slider and one more the sound slider.
  const Played p = Play("volume_keys", "g_jungle",
                        "3 key escape\n3.2 key down\n3.4 key down\n3.6 key down\n3.8 key left\n4.0 key left\n"
                        "4.2 key down\n4.4 key left\n4.6 key right\n4.8 key right\n",
                        6);
  ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
  const Trace& tr = p.trace;
  const std::size_t pause = Find(tr, "pause");
  ASSERT_LT(pause, tr.size());
  // Each of the five steps saves, as a lifted touch does (the pause itself saved before them).
  std::size_t saves = 0;
  for (std::size_t i = Find(tr, "save", pause); i < tr.size(); i = Find(tr, "save", i + 1)) {
    const double t = tr[i]["t"].get<double>();
    saves += t >= 3.8 && t < 5.0 ? 1 : 0;
  }
  EXPECT_EQ(saves, 5u);
  EXPECT_LT(Find(tr, "sfx", pause), tr.size()) << "the sound slider plays a test sound";
  EXPECT_EQ(Find(tr, "resume", pause), tr.size());  // the keys stayed in the menu
  const nlohmann::json record = SavedRecord(p.dir);
  EXPECT_NEAR(record["musixVolume"].get<double>(), 0.8, 1e-4);
  EXPECT_NEAR(record["sfxVolume"].get<double>(), 1.0, 1e-4);  // one down, two up: full again, never beyond
}

}  // namespace
}  // namespace borvak::testing
