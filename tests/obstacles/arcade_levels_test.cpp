// Each arcade level played headless by the bot, checked through the trace.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../app/run_program.h"

namespace borvak::testing {
namespace {

struct Played {
  ProgramRun run;
  std::vector<nlohmann::json> trace;
};

// Runs the whole program and collects its result and trace. The tag gives each run of a scene its
// own directory, so that a second run neither starts from the data the first one saved nor
// overwrites its trace.
Played Play(const std::string& scene, int seed, const std::string& tag) {
  const std::string dir = ScratchDir("arcade_" + scene + "_" + tag);
  Played p;
  p.run = RunBorvak("--headless --scene " + scene + " --no-render --autoplay --seconds 60 --seed " + std::to_string(seed) +
                        " --data-dir " + dir + "/data --trace " + dir + "/trace.jsonl",
                    dir);
  p.trace = ReadTrace(dir + "/trace.jsonl");
  return p;
}

TEST(ArcadeLevels, TheBotMeetsEveryObstacleOfTheLevelAndRunsAreReproducible) {
  struct Case {
    const char* scene;
    std::set<std::string> kinds;
    std::vector<std::string> dodges;
    std::set<std::string> creatures;  // the kinds that live beside this level's lanes
  } cases[] = {
      {"g_jungle", {"borvak", "rock", "falling", "pickup"}, {"borvak_dodged", "rock_dodged"}, {"bird", "frog"}},
      {"g_river", {"borvak", "splatter", "pickup"}, {"borvak_dodged"}, {"fish", "fluff"}},
      {"g_grass", {"borvak", "rock", "falling", "pickup"}, {"borvak_dodged", "rock_dodged"}, {"fluff", "bird"}},
      {"g_cliff", {"borvak", "rock", "falling", "pickup"}, {"rock_dodged"}, {"bird", "crab"}},
  };
  for (const Case& c : cases) {
    const Played a = Play(c.scene, 5, "a");
    // Everything below reads this run's trace, so a failed run ends the test here with the
    // program's own error output.
    ASSERT_EQ(a.run.exitCode, 0) << a.run.err;
    std::set<std::string> kinds;
    std::set<std::string> events;
    std::set<std::string> scared;
    for (const auto& e : a.trace) {
      events.insert(e["event"].get<std::string>());
      if (e["event"] == "spawn") kinds.insert(e["kind"].get<std::string>());
      if (e["event"] == "creature") scared.insert(e["kind"].get<std::string>());
    }
    // Compared as whole sets, so a kind that does not belong fails just as a missing one does:
    // g_river must spawn splatter and no rock.
    EXPECT_EQ(kinds, c.kinds) << c.scene;
    // The bot keeps to the middle lanes, so not every kind need meet it; those that do are the level's own.
    EXPECT_FALSE(scared.empty()) << c.scene;
    for (const std::string& k : scared) EXPECT_TRUE(c.creatures.count(k)) << c.scene << " " << k;
    for (const std::string& d : c.dodges) EXPECT_TRUE(events.count(d)) << c.scene << " " << d;
    EXPECT_GE(a.run.Summary()["wave"].get<int>(), 5) << c.scene;

    // The same scene and seed must give the same trace, event for event, so anything traced that
    // varies from run to run, such as a path or the time of day, would fail here. Seed 6 must then
    // give a different trace, which shows that the seed reaches the game.
    const Played b = Play(c.scene, 5, "b");
    EXPECT_EQ(a.trace, b.trace) << c.scene;
    const Played other = Play(c.scene, 6, "c");
    EXPECT_NE(a.trace, other.trace) << c.scene;
  }
}

}  // namespace
}  // namespace borvak::testing
