// Pickups heard: a seeded river run from a late wave collects scrap, paint and time pickups, and each
// collection starts its sound in the same frame: the time pickup its own clip, the others the standard one.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace borvak::testing {
namespace {

TEST(PickupSoundScenario, EveryCollectionPlaysItsOwnOrTheStandardSound) {
  const std::string dir = ScratchDir("pickup_sound");
  const ProgramRun run = RunBorvak("--headless --scene g_river --autoplay --seed 23 --start-wave 12 --seconds 120 "
                                   "--no-render --data-dir " + dir + "/data --trace " + dir + "/trace.jsonl",
                                   dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto trace = ReadTrace(dir + "/trace.jsonl");
  int timeBonuses = 0, others = 0;
  for (std::size_t i = Find(trace, "pickup"); i < trace.size(); i = Find(trace, "pickup", i + 1)) {
    const bool isTime = trace[i]["kind"] == "time_bonus";
    (isTime ? timeBonuses : others) += 1;
    const std::size_t sfx = Find(trace, "sfx", i);
    ASSERT_LT(sfx, trace.size());
    EXPECT_EQ(trace[sfx]["frame"], trace[i]["frame"]) << trace[i].dump();
    EXPECT_EQ(trace[sfx]["clip"], isTime ? "time_bonus" : "pickup") << trace[i].dump();
  }
  EXPECT_GT(timeBonuses, 0);
  EXPECT_GT(others, 0);
}

}  // namespace
}  // namespace borvak::testing
