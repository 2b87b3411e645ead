/*
 * Runs the menu headless and checks that the analytics events in its data directory match the ones
 * in its trace. One run produces both outputs, so they are compared entry by entry in the same
 * order. The same command then runs again in the same folder, to show that the file grows and is
 * not replaced.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_program.h"

namespace borvak::testing {
namespace {

std::vector<nlohmann::json> FileLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  // A line that is not JSON stays in the result as a discarded value, so it still counts.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

TEST(AnalyticsScenario, TheMenuWritesItsEventsToTheDataDirectoryAndTheTraceAlike) {
  const std::string dir = ScratchDir("analytics_menu");
  const std::string args = "--headless --scene Menu --no-render --seconds 1 --data-dir " + dir + "/data --trace " + dir +
                           "/trace.jsonl";
  ProgramRun run = RunBorvak(args, dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  std::vector<nlohmann::json> traced;
  for (const nlohmann::json& e : ReadTrace(dir + "/trace.jsonl"))
    if (e["event"] == "analytics") traced.push_back(e);
  const std::vector<nlohmann::json> file = FileLines(dir + "/data/analytics.jsonl");
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(file.size(), traced.size());
  for (std::size_t i = 0; i < file.size(); ++i) {
    EXPECT_EQ(file[i]["event"], traced[i]["name"]) << i;
    // The loop follows the file's keys, so fields found only in the trace are ignored.
    for (const auto& [key, value] : file[i].items()) {
      if (key != "event") {
        EXPECT_EQ(traced[i][key], value) << key;
      }
    }
  }
  EXPECT_LT(Find(traced, "analytics", 0, {{"name", "first_interaction"}}), traced.size());
  EXPECT_LT(Find(traced, "analytics", 0, {{"name", "screen_visit"}}), traced.size());

  // A second run adds to the first one's file.
  run = RunBorvak(args, dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(FileLines(dir + "/data/analytics.jsonl").size(), 2 * file.size());
}

}  // namespace
}  // namespace borvak::testing
