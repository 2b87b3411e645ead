// The workshop as a player meets it on the story's first visit, driven from outside through the program:
// scrap earned in the level before it tips the balance, Mech is talked to, the costume is bought and worn,
// the door leads on, and the next level's runner wears the look; the purchase is still there after a
// restart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "persistence/definitions.h"
#include "persistence/save_data.h"
#include "platform/gfx/png_file.h"
#include "prepared_save.h"
#include "run_program.h"

namespace borvak::testing {
namespace {

using Trace = std::vector<nlohmann::json>;

constexpr int JUNGLE_STEP = 5;    // the level before the first workshop visit
constexpr int WORKSHOP_STEP = 6;

struct Played {
  ProgramRun program;
  Trace trace;
};

Played Play(const std::string& dir, const std::string& data, const std::string& args, const std::string& input) {
  std::ofstream(dir + "/input.txt") << input;
  const std::string trace = dir + "/trace.jsonl";
  std::remove(trace.c_str());
  Played r;
  r.program = RunBorvak("--headless " + args + " --data-dir " + data + " --input " + dir + "/input.txt --trace " + trace, dir);
  r.trace = ReadTrace(trace);
  return r;
}

double TimeOf(const Trace& t, std::size_t i) { return t[i]["t"].get<double>(); }

// Pickups of the kind collected before trace line `until`.
int Collected(const Trace& t, const std::string& kind, std::size_t until) {
  int n = 0;
  for (std::size_t i = 0; i < until && i < t.size(); ++i) n += t[i]["event"] == "pickup" && t[i]["kind"] == kind;
  return n;
}

// Pixels of exactly this colour in a screenshot.
int CountColour(const std::string& png, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const ImageResult img = PngFile::Load(png);
  EXPECT_TRUE(img.ok) << img.error;
  int n = 0;
  for (int y = 0; y < img.image.Height(); ++y)
    for (int x = 0; x < img.image.Width(); ++x) n += img.image.At(x, y) == PackRgba(r, g, b, 255);
  return n;
}

TEST(WorkshopScenario, ScrapFromTheLevelBuysALookThatTheNextLevelWearsAndARestartKeeps) {
  const std::string dir = ScratchDir("workshop_scenario");
  const std::string data = dir + "/data";
  const ResourceCost price = Definitions::GetCostumeCost(Definitions::Costume::MECH);

  // The jungle level, played by the bot, brings the scrap that is still missing. Which run of the bot
  // picks up scrap depends on the levels; the first seed that does is taken, and its run is stopped in
  // the workshop, before the bot would leave it.
  SaveData before;
  before.storyProgression = JUNGLE_STEP;
  before.tutorialCompleted = true;
  before.scrapCollected = price.scrap - 50;
  before.paintCollected = price.paint;
  before.costumeDialogueCompleted = true;
  before.workshopTutorialCompleted = true;  // the first-visit tour is the tutorial's to test
  before.workshopDialogue = 2;  // Mech's talk about the jukebox: no choice to make
  int seed = 0;
  double arrival = 0;
  for (int s = 1; s <= 12 && seed == 0; ++s) {
    WriteSave(data, before);
    const Played probe = Play(dir, data, "--no-render --autoplay --seed " + std::to_string(s) + " --seconds 60", "2 tap-on ButtonStory\n");
    ASSERT_EQ(probe.program.exitCode, 0) << probe.program.err;
    const std::size_t hub = Find(probe.trace, "scene_loaded", 0, {{"scene", "s_workshop"}});
    if (hub == probe.trace.size() || Collected(probe.trace, "scrap", hub) == 0) continue;
    seed = s;
    arrival = TimeOf(probe.trace, hub);
  }
  ASSERT_NE(seed, 0) << "no run of the bot picked up scrap in the jungle";
  WriteSave(data, before);
  std::ostringstream stop;
  stop << "--no-render --autoplay --seed " << seed << " --seconds " << arrival + 0.5;
  const Played level = Play(dir, data, stop.str(), "2 tap-on ButtonStory\n");
  ASSERT_EQ(level.program.exitCode, 0) << level.program.err;
  ASSERT_EQ(level.program.Summary()["scene"], "s_workshop");
  ASSERT_EQ(level.program.Summary()["progression"], WORKSHOP_STEP);

  // Mech first: tapped, his talk read to its end with taps on the text box. The first run learns when it
  // ends; the second goes on from there into the shop, out of the door and into the next level.
  const std::string talk = "2 tap-on ButtonStory\n2.8 tap-on TapMech\n";
  std::ostringstream lines;
  for (double t = 3.2; t < 30; t += 0.3) lines << t << " tap 270 150\n";
  const std::string saved = ReadText(data + "/data.borvak");
  Played probe = Play(dir, data, "--no-render --seconds 30", talk + lines.str());
  ASSERT_EQ(probe.program.exitCode, 0) << probe.program.err;
  const std::size_t talkStart = Find(probe.trace, "dialogue_start", 0, {{"script", "mech_jukebox"}});
  ASSERT_LT(talkStart, probe.trace.size());
  const std::size_t talkEnd = Find(probe.trace, "dialogue_end", talkStart);
  ASSERT_LT(talkEnd, probe.trace.size()) << "Mech's talk never ended";
  const double done = TimeOf(probe.trace, talkEnd);

  std::ofstream(data + "/data.borvak", std::ios::binary) << saved;  // as the level left it
  std::ostringstream visit;
  visit << talk;
  for (double t = 3.2; t < done; t += 0.3) visit << t << " tap 270 150\n";
  const double shop = done + 0.5;
  visit << shop << " tap-on TapCostumes\n"
        << shop + 0.4 << " tap-on ButtonLookMech\n"
        << shop + 0.8 << " tap-on ButtonBuy\n"
        << shop + 1.1 << " tap-on ButtonYes\n"
        << shop + 4.0 << " tap-on ButtonLookMech\n"
        << shop + 4.4 << " tap-on ButtonWear\n"
        << shop + 4.8 << " tap-on ButtonPageBack\n"
        << shop + 5.2 << " tap-on ButtonBack\n"
        << shop + 5.6 << " tap-on ButtonLeaveWorkshop\n";
  const double shot = shop + 10;
  std::ostringstream args;
  args << "--seconds " << shot + 0.1 << " --screenshot " << dir << "/river.png --screenshot-at " << shot;
  const Played visitRun = Play(dir, data, args.str(), visit.str());
  ASSERT_EQ(visitRun.program.exitCode, 0) << visitRun.program.err;
  const Trace& t = visitRun.trace;

  const std::size_t tapMech = Find(t, "workshop_tap", 0, {{"object", "Mech"}});
  ASSERT_LT(tapMech, t.size());
  EXPECT_LT(Find(t, "script_command", tapMech, {{"name", "end"}}), t.size());
  const std::size_t bought = Find(t, "costume_unlocked", tapMech, {{"costume", "MECH"}});
  ASSERT_LT(bought, t.size());
  EXPECT_EQ(t[bought]["scrap"], price.scrap);
  EXPECT_EQ(t[bought]["paint"], price.paint);
  EXPECT_EQ(Find(t, "purchase_refused"), t.size());
  const std::size_t worn = Find(t, "costume_worn", bought, {{"costume", "MECH"}});
  ASSERT_LT(worn, t.size());
  const std::size_t door = Find(t, "workshop_tap", worn, {{"object", "Door"}});
  ASSERT_LT(door, t.size());
  const std::size_t next = Find(t, "story", door, {{"progression", WORKSHOP_STEP + 1}, {"scene", "g_river"}});
  ASSERT_LT(next, t.size());
  EXPECT_LT(Find(t, "player_look", next, {{"costume", "MECH"}, {"controller", "player_mech"}}), t.size());
  // The runner in the river is in Mech's orange overalls, not the pilot's blue.
  EXPECT_GT(CountColour(dir + "/river.png", 0xE0, 0x7B, 0x1F), 20);
  EXPECT_EQ(CountColour(dir + "/river.png", 0x2E, 0x6B, 0xFF), 0);

  // A restart finds the purchase in the file: the look owned, the price paid.
  const ProgramRun dump = RunBorvak("--dump-save " + data + "/data.borvak", dir);
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  const auto record = nlohmann::json::parse(dump.out, nullptr, false)["record"];
  ASSERT_TRUE(record.is_object()) << dump.out;
  EXPECT_EQ(record["costumes"].get<std::uint64_t>() & (1ull << 1), 1ull << 1);
  EXPECT_EQ(record["scrapCollected"], 100 * Collected(level.trace, "scrap", level.trace.size()) - 50);
  EXPECT_EQ(record["paintCollected"], Collected(level.trace, "paint", level.trace.size()));
}

}  // namespace
}  // namespace borvak::testing
