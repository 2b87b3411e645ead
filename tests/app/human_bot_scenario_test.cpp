// The bot's human mode, which the level timers are tuned against: it taps at a person's pace, takes its
// reaction time before every dodge (no other gesture in between), and plays the same way for the same seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace borvak::testing {
namespace {

using Trace = std::vector<nlohmann::json>;

Trace Play(const std::string& name, const std::string& bot) {
  const std::string dir = ScratchDir(name);
  const ProgramRun run = RunBorvak("--headless --scene g_jungle " + bot + " --seed 5 --seconds 40 --no-render --data-dir " +
                                       dir + "/data --trace " + dir + "/trace.jsonl",
                                   dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return ReadTrace(dir + "/trace.jsonl");
}

// Advances a second over the first wave's play.
double AdvanceRate(const Trace& t) {
  const std::size_t start = Find(t, "wave_started"), won = Find(t, "wave_won");
  if (won >= t.size()) return 0;
  int advances = 0;
  for (std::size_t i = start; i < won; ++i) advances += t[i]["event"] == "advance";
  return advances / (t[won]["t"].get<double>() - t[start]["t"].get<double>());
}

TEST(HumanBotScenario, TapsAtAPersonsPaceAndReactsLateTheSameWayForTheSameSeed) {
  const Trace human = Play("human_bot", "--autoplay-human");
  const Trace again = Play("human_bot_again", "--autoplay-human");
  const Trace perfect = Play("perfect_bot", "--autoplay");
  ASSERT_EQ(human.size(), again.size());
  for (std::size_t i = 0; i < human.size(); ++i) ASSERT_EQ(human[i], again[i]) << "line " << i + 1;

  EXPECT_GT(AdvanceRate(human), 3.5);
  EXPECT_LT(AdvanceRate(human), 6.0);
  EXPECT_GT(AdvanceRate(perfect), 8.0);

  // Between seeing a threat and swiping it waits 12 to 18 frames and taps nothing, so no charge starts in
  // the ten frames before a dodge (a swipe is recognised a frame or two after it is made).
  int dodges = 0;
  for (std::size_t i = Find(human, "dodge"); i < human.size(); i = Find(human, "dodge", i + 1)) {
    ++dodges;
    for (std::size_t j = i; j-- > 0 && human[i]["frame"].get<int>() - human[j]["frame"].get<int>() < 10;)
      EXPECT_NE(human[j]["event"], "advance") << "frame " << human[j]["frame"] << " before the dodge at frame "
                                              << human[i]["frame"];
  }
  EXPECT_GT(dodges, 5);
}

}  // namespace
}  // namespace borvak::testing
