// The jungle level played headless through input files, checked through the trace.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace borvak::testing {
namespace {

using Trace = std::vector<nlohmann::json>;

// Runs the real program once per scenario on a scripted or self-playing level, then judges it from
// the trace it leaves. Play writes the input script, runs the program to its end and reads back
// the trace, so the checks work on a finished, ordered event list. Find links the events: each
// search starts at the index of an earlier one, which proves order as well as presence. A search
// without a match returns the trace's size, so an index must be checked against that before it is
// used.
struct Level {
  ProgramRun run;
  Trace trace;
};

// The scratch folder is emptied on each call, so every run needs its own name or it erases the
// files of an earlier one.
Level Play(const std::string& name, const std::string& input, double seconds) {
  const std::string dir = ScratchDir("level_" + name);
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the program starts.
  std::ofstream(dir + "/input.txt") << input;
  Level level;
  // The jungle without its generators: these cases check the level controller's flows, not the obstacles.
  level.run = RunBorvak("--headless --scene " BORVAK_TEST_DATA "/scenes/quiet_jungle.json --no-render --seconds " +
                            std::to_string(seconds) +
                            " --data-dir " + dir + "/data --input " + dir + "/input.txt --trace " + dir + "/trace.jsonl",
                        dir);
  level.trace = ReadTrace(dir + "/trace.jsonl");
  return level;
}

// Taps every `every` seconds from `from` to `to`.
std::string Taps(double from, double to, double every) {
  std::string s;
  // The end is exclusive: from 1.7 to 12 in steps of 0.15 gives 69 taps, the last near 11.9.
  for (double t = from; t < to; t += every) s += std::to_string(t) + " tap 270 300\n";
  return s;
}

TEST(LevelScenario, WithoutInputTheLevelIsLostWhenTheTimerRunsOut) {
  // 34 seconds leave room for the opening animation before the full 30-second timer.
  const Level level = Play("idle", "", 34);
  ASSERT_EQ(level.run.exitCode, 0) << level.run.err;
  const Trace& tr = level.trace;
  const std::size_t start = Find(tr, "wave_started", 0, {{"wave", 1}});
  const std::size_t over = Find(tr, "game_over");
  ASSERT_LT(start, tr.size());
  ASSERT_LT(over, tr.size());
  EXPECT_EQ(tr[over]["reason"], "time");
  EXPECT_NEAR(tr[over]["t"].get<double>() - tr[start]["t"].get<double>(), 30.0, 0.05);
  const std::size_t play = Find(tr, "state", 0, {{"from", "RSD_ANIM"}, {"to", "GAMEPLAY"}});
  ASSERT_LT(play, tr.size());
  // Play opens and the wave starts in the same frame, so no timer second is lost between them.
  EXPECT_EQ(tr[play]["frame"], tr[start]["frame"]);
  EXPECT_LT(Find(tr, "state", 0, {{"from", "GAMEPLAY"}, {"to", "GAMEOVER"}}), tr.size());

  // The running count is the only source of points, about 15 a second, and it stops at the loss.
  int last = 0, countTicks = 0;
  for (std::size_t i = 0; i < tr.size(); ++i) {
    if (tr[i]["event"] != "points") continue;
    EXPECT_EQ(tr[i]["reason"], "count");
    EXPECT_EQ(tr[i]["delta"], 1);
    EXPECT_LT(i, over);
    last = tr[i]["total"];
    ++countTicks;
  }
  // 30 seconds at about 15 points a second give 450; as each event adds exactly 1, the total must
  // also equal the number of events.
  EXPECT_NEAR(last, 450, 3);
  EXPECT_EQ(countTicks, last);
  // The timer counts down one second at a time to zero.
  int expected = 30;
  for (const auto& e : tr) {
    if (e["event"] == "time_left") {
      EXPECT_EQ(e["seconds"], expected--) << e.dump();
    }
  }
  // The 31 values from 30 down to 0 leave the counter at -1, so a countdown that stops early fails
  // here.
  EXPECT_EQ(expected, -1);

  const auto summary = level.run.Summary();
  EXPECT_EQ(summary["state"], "GAMEOVER");
  EXPECT_EQ(summary["wave"], 1);
  EXPECT_EQ(summary["score"], last);
}

TEST(LevelScenario, TappingReachesTheFinishAndTheNextWaveAddsTime) {
  const Level level = Play("taps", Taps(1.7, 12, 0.15), 16);
  ASSERT_EQ(level.run.exitCode, 0) << level.run.err;
  const Trace& tr = level.trace;
  const std::size_t won = Find(tr, "wave_won", 0, {{"wave", 1}});
  ASSERT_LT(won, tr.size());
  EXPECT_EQ(tr[won]["perfect"], true);
  // A missing advance event also fails, since its index would be the trace's size.
  EXPECT_LT(Find(tr, "advance"), won);
  const std::size_t pan = Find(tr, "state", won, {{"from", "GAMEPLAY"}, {"to", "TRAN_WAV"}});
  const std::size_t next = Find(tr, "wave_started", won, {{"wave", 2}});
  ASSERT_LT(pan, next);
  ASSERT_LT(next, tr.size());
  EXPECT_LT(Find(tr, "state", pan, {{"from", "TRAN_WAV"}, {"to", "GAMEPLAY"}}), tr.size());
  EXPECT_GT(tr[next]["t"].get<double>() - tr[won]["t"].get<double>(), 0.5);  // the field pans back first

  // Keeps the last value announced before the win; -1 means that none was.
  int leftAtWin = -1;
  for (std::size_t i = 0; i < won; ++i)
    if (tr[i]["event"] == "time_left") leftAtWin = tr[i]["seconds"];
  ASSERT_GT(leftAtWin, 0);
  const std::size_t added = Find(tr, "time_left", won);
  ASSERT_LT(added, next);
  // The first announcement after the win must carry the whole gain at once: with 20 seconds left
  // it reads 65.
  EXPECT_EQ(tr[added]["seconds"], leftAtWin + 45);
  EXPECT_EQ(Find(tr, "game_over"), tr.size());
}

TEST(LevelScenario, WonWaveWithTimeLeftRunsTheBonusCountUntilTheNextWave) {
  const Level level = Play("bonus", Taps(1.7, 12, 0.15), 16);
  ASSERT_EQ(level.run.exitCode, 0) << level.run.err;
  const Trace& tr = level.trace;
  const std::size_t won = Find(tr, "wave_won", 0, {{"wave", 1}});
  const std::size_t next = Find(tr, "wave_started", won, {{"wave", 2}});
  // This also covers a missing first win: the search for wave 2 would then start at the trace's
  // end and return its size.
  ASSERT_LT(next, tr.size());
  // May be the trace's size if wave 2 is not won in time; the loop then runs to the last event.
  const std::size_t secondWon = Find(tr, "wave_won", next, {{"wave", 2}});
  int bonusTicks = 0;
  for (std::size_t i = won; i < secondWon; ++i) {
    if (tr[i]["event"] != "points") continue;
    if (i < next) {
      EXPECT_EQ(tr[i]["reason"], "bonus");
      EXPECT_EQ(tr[i]["delta"], 10);  // wave 1 x 10
      ++bonusTicks;
    } else {
      EXPECT_EQ(tr[i]["reason"], "count") << tr[i].dump();
    }
  }
  // Without a minimum, a run with no bonus points at all would pass the loop unnoticed.
  EXPECT_GT(bonusTicks, 10);
}

TEST(LevelScenario, ASwipeInTheEdgeLaneDoesNothing) {
  struct Case {
    // Four swipes go in but only two dodges may come out: right reaches lanes 3 and 4, left 1 and
    // 0, and the remaining swipes must leave no dodge event.
    const char* side;
    int lanes[2];
  } cases[] = {{"right", {3, 4}}, {"left", {1, 0}}};
  for (const Case& c : cases) {
    std::string input;
    for (double t : {1.8, 2.3, 2.8, 3.3}) input += std::to_string(t) + " swipe " + c.side + "\n";
    const Level level = Play(std::string("edge_") + c.side, input, 4);
    ASSERT_EQ(level.run.exitCode, 0) << level.run.err;
    std::vector<int> lanes;
    for (const auto& e : level.trace)
      if (e["event"] == "dodge") {
        lanes.push_back(e["lane"]);
        EXPECT_EQ(e["direction"], std::string(c.side) == "right" ? 1 : -1);
      }
    EXPECT_EQ(lanes, std::vector<int>(std::begin(c.lanes), std::end(c.lanes))) << c.side;
  }
}

TEST(LevelScenario, AutoplayKeepsWinningWaves) {
  // Does not use Play, which loads the quiet scene and feeds a script; here the bot faces the
  // jungle as the game names it.
  const std::string dir = ScratchDir("level_autoplay");
  const ProgramRun run = RunBorvak("--headless --scene g_jungle --no-render --autoplay --seconds 30 --data-dir " + dir +
                                       "/data --trace " + dir + "/trace.jsonl",
                                   dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Trace tr = ReadTrace(dir + "/trace.jsonl");
  EXPECT_LT(Find(tr, "wave_won", 0, {{"wave", 3}}), tr.size());
  EXPECT_EQ(Find(tr, "game_over"), tr.size());
  // The summary must stand beyond wave 3, so the run went on after that win.
  EXPECT_GT(run.Summary()["wave"].get<int>(), 3);
}

}  // namespace
}  // namespace borvak::testing
