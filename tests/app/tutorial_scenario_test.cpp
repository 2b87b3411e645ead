// The tutorial level played headless from the menu, with a save that stands at the tutorial step: a player
// who does what the lines ask, one who does nothing at the swipe lesson, and one who loses during a lesson.
#include <gtest/gtest.h>

#include <cstdio>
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

int TutorialStep() {
  RegisterEverything();
  World::Reset();
  const SceneLoadResult r = World::Get().LoadScene("Boot");
  EXPECT_TRUE(r.ok) << r.error;
  int step = -1;
  if (const SceneGraph* sg = SceneGraph::instance())
    for (std::size_t i = 0; i < sg->story.size() && step < 0; ++i)
      if (sg->story[i].mode == SceneGraph::StoryMode::TUTORIAL) step = static_cast<int>(i);
  World::Reset();
  return step;
}

// A steady player from `from` to `to` seconds: a tap every half second (to read on and to charge) and a
// swipe every two seconds, right and left in turn, which answers each lesson whenever it comes.
std::string Steady(double from, double to, bool swipes = true) {
  std::string out;
  char buf[64];
  int k = 0;
  for (double t = from; t < to; t += 0.5, ++k) {
    std::snprintf(buf, sizeof buf, "%.2f tap 270 480\n", t);
    out += buf;
    if (swipes && k % 4 == 2) {
      std::snprintf(buf, sizeof buf, "%.2f swipe %s\n", t + 0.25, (k / 4) % 2 ? "left" : "right");
      out += buf;
    }
  }
  return out;
}

struct Played {
  ProgramRun run;
  Trace trace;
  std::string dir;
};

// From the menu; the story button resumes at the tutorial two seconds in.
Played Play(const std::string& name, int step, const std::string& input, double seconds) {
  Played p;
  p.dir = ScratchDir("tutorial_" + name);
  SaveData sd;
  sd.storyProgression = step;
  WriteSave(p.dir + "/data", sd);
  std::ofstream(p.dir + "/input.txt") << "2 tap-on ButtonStory\n" << input;
  p.run = RunBorvak("--headless --no-render --seconds " + std::to_string(seconds) + " --data-dir " + p.dir +
                        "/data --input " + p.dir + "/input.txt --trace " + p.dir + "/trace.jsonl",
                    p.dir);
  p.trace = ReadTrace(p.dir + "/trace.jsonl");
  return p;
}

nlohmann::json SavedRecord(const std::string& dir) {
  const ProgramRun dump = RunBorvak("--dump-save " + dir + "/data/data.borvak", dir);
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  const auto j = nlohmann::json::parse(dump.out, nullptr, false);
  return j.is_object() ? j["record"] : nlohmann::json::object();
}

std::vector<std::string> Fields(const Trace& tr, const std::string& event, const std::string& field) {
  std::vector<std::string> out;
  for (const auto& e : tr)
    if (e["event"] == event) out.push_back(e[field].is_null() ? "-" : e[field].get<std::string>());
  return out;
}

double Time(const Trace& tr, std::size_t i) { return i < tr.size() ? tr[i]["t"].get<double>() : -1; }

TEST(Tutorial, APlayerWhoDoesWhatTheLinesAskFinishesItAndTheStoryMovesOn) {
  const int step = TutorialStep();
  ASSERT_GE(step, 0);
  const Played p = Play("played", step, Steady(4, 100), 100);
  ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
  const Trace& tr = p.trace;
  // Not lost in the tutorial. The jungle after it keeps its own clock, which two taps a second cannot beat.
  const std::size_t jungle = Find(tr, "scene_loaded", 0, {{"scene", SceneGraph::JUNGLE_SCENE}});
  EXPECT_GE(Find(tr, "game_over"), jungle) << tr[std::min(Find(tr, "game_over"), tr.size() - 1)];

  const std::vector<std::string> states = {"DIALOGUE", "SWIPE", "DIALOGUE", "TAP",  "DIALOGUE", "MULTITAP",
                                           "DIALOGUE", "PICKUP", "DIALOGUE", "WAVE", "DIALOGUE", "END"};
  EXPECT_EQ(Fields(tr, "tutorial", "state"), states);
  const std::vector<std::string> keys = {"-",        "doswipe", "-",      "dotap", "-",      "domultitap",
                                         "-",        "dopickup", "-",     "dowave", "-",     "end"};
  EXPECT_EQ(Fields(tr, "tutorial", "key"), keys);
  // Every lesson reported in order (a second swipe within the swipe lesson counts again).
  std::vector<std::string> steps = Fields(tr, "tutorial_step", "step");
  steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
  EXPECT_EQ(steps, (std::vector<std::string>{"SWIPE", "TAP", "MULTITAP", "PICKUP", "COMPLETE"}));
  EXPECT_LT(Find(tr, "analytics", 0, {{"name", "tutorial_complete"}}), tr.size());

  const std::size_t end = Find(tr, "tutorial", 0, {{"state", "END"}});
  const std::size_t next = Find(tr, "story", end, {{"progression", step + 1}});
  ASSERT_LT(next, tr.size()) << "the story goes on after the tutorial";
  EXPECT_GT(Time(tr, next), Time(tr, end) + 0.5) << "behind the closing fade";
  EXPECT_EQ(tr[next]["scene"], SceneGraph::JUNGLE_SCENE);

  const nlohmann::json record = SavedRecord(p.dir);
  EXPECT_EQ(record["tutorialCompleted"], true);
  EXPECT_EQ(record["storyProgression"], step + 1);
  ASSERT_TRUE(record["highScores"].is_array());
  EXPECT_GT(record["highScores"][0].get<int>(), 0) << "the tutorial's points are the jungle's";
}

TEST(Tutorial, APlayerWhoDoesNothingAtTheSwipeLessonIsWaitedFor) {
  const int step = TutorialStep();
  ASSERT_GE(step, 0);
  // Taps only: they read the lines up to the swipe lesson and then mean nothing to it.
  const Played p = Play("waits", step, Steady(4, 60, false) + "62 swipe right\n", 70);
  ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
  const Trace& tr = p.trace;
  const std::size_t swipe = Find(tr, "tutorial", 0, {{"state", "SWIPE"}});
  ASSERT_LT(swipe, tr.size());
  ASSERT_LT(Time(tr, swipe), 30.0);
  EXPECT_EQ(Find(tr, "game_over"), tr.size());
  // Nothing moves on while the lesson waits: no step, no state, no tick of the level's clock, no hit.
  const std::size_t answered = Find(tr, "tutorial_step", swipe);
  ASSERT_LT(answered, tr.size());
  EXPECT_GE(Time(tr, answered), 62.0);
  for (const char* event : {"tutorial", "time_left", "hit", "state", "wave_won"}) {
    const std::size_t i = Find(tr, event, swipe + 1);
    EXPECT_TRUE(i == tr.size() || Time(tr, i) >= 62.0) << tr[i];
  }
  EXPECT_EQ(tr[Find(tr, "tutorial", swipe + 1)]["state"], "DIALOGUE") << "the conversation comes back";
  EXPECT_EQ(p.run.Summary()["state"], "GAMEPLAY");
}

// A loss during a lesson ends the conversation, and the retry menu's retry plays the tutorial again.
TEST(Tutorial, LosingDuringALessonLeavesTheRetryMenuAndRetryStartsTheTutorialAgain) {
  const int step = TutorialStep();
  ASSERT_GE(step, 0);
  // When the wave lesson comes for the steady player: from then on the player stands still until the herd or
  // the clock ends the run.
  const Played played = Play("lose_timing", step, Steady(4, 100), 100);
  const std::size_t wave = Find(played.trace, "tutorial", 0, {{"state", "WAVE"}});
  ASSERT_LT(wave, played.trace.size());
  const double idleFrom = Time(played.trace, wave) + 0.3;

  const Played lost = Play("lost", step, Steady(4, idleFrom), idleFrom + 90);
  ASSERT_EQ(lost.run.exitCode, 0) << lost.run.err;
  const Trace& tr = lost.trace;
  const std::size_t over = Find(tr, "game_over");
  ASSERT_LT(over, tr.size()) << "the idle player was not lost";
  const std::size_t end = Find(tr, "tutorial", 0, {{"state", "END"}});
  ASSERT_LT(end, tr.size());
  EXPECT_EQ(Time(tr, end), Time(tr, over)) << "the conversation ends with the loss";
  EXPECT_EQ(tr[end]["key"], nullptr);
  EXPECT_EQ(Find(tr, "tutorial_step", 0, {{"step", "COMPLETE"}}), tr.size());
  const std::size_t menu = Find(tr, "sequence", over, {{"name", "retry_menu"}});
  ASSERT_LT(menu, tr.size());

  const double retryAt = Time(tr, menu) + 1;
  const Played again = Play("retry", step, Steady(4, idleFrom) + std::to_string(retryAt) + " tap-on ButtonRetry\n",
                            retryAt + 20);
  ASSERT_EQ(again.run.exitCode, 0) << again.run.err;
  const Trace& rt = again.trace;
  const std::size_t reload = Find(rt, "scene_request", 0, {{"how", "index"}, {"scene", SceneGraph::JUNGLE_TUTORIAL_SCENE}});
  ASSERT_LT(reload, rt.size()) << "retry loads the tutorial level again";
  EXPECT_LT(Find(rt, "analytics", reload, {{"name", "tutorial_start"}}), rt.size());
  EXPECT_LT(Find(rt, "tutorial", reload, {{"state", "DIALOGUE"}}), rt.size()) << "and the tutorial starts over";
  const nlohmann::json record = SavedRecord(again.dir);
  EXPECT_EQ(record["tutorialCompleted"], false);
  EXPECT_EQ(record["storyProgression"], step);
}

}  // namespace
}  // namespace borvak::testing
