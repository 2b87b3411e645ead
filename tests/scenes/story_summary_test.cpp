// The summary line of a real run carries the story position.
#include <gtest/gtest.h>

#include "app/run_program.h"

namespace borvak::testing {
namespace {

TEST(StorySummary, CarriesThePositionOfTheSceneFlowAndNullWithoutOne) {
  const std::string dir = ScratchDir("story_summary");
  // The first scene holds the scene flow; with no save file the position is the default record's.
  ProgramRun boot = RunBorvak("--headless --seconds 1 --data-dir " + dir + "/data", dir);
  ASSERT_EQ(boot.exitCode, 0) << boot.err;
  EXPECT_EQ(boot.Summary()["progression"], 0) << boot.out;

  ProgramRun level = RunBorvak("--headless --scene g_jungle --frames 2 --data-dir " + dir + "/data", dir);
  ASSERT_EQ(level.exitCode, 0) << level.err;
  ASSERT_TRUE(level.Summary().contains("progression")) << level.out;
  EXPECT_TRUE(level.Summary()["progression"].is_null()) << level.out;
}

}  // namespace
}  // namespace borvak::testing
