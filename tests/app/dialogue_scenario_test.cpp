// Each conversation of the story, played headless from its story position as a player would: taps on the
// text box complete and leave the lines, one tap on an option button makes the choice, and the script's
// ending moves the story on. The trace must show the lines of the chosen path in script order.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/registration.h"
#include "dialogue/line_parts.h"
#include "persistence/save_data.h"
#include "platform/dialogue/dialogue_script.h"
#include "platform/world.h"
#include "prepared_save.h"
#include "run_program.h"
#include "scenes/scene_graph.h"

namespace borvak::testing {
namespace {

using Trace = std::vector<nlohmann::json>;

struct Step {
  int position = -1;
  std::string next;  // the scene of the step after it
  AssetRef<TextAsset> script;
};

Step StoryStepOf(const std::string& scene) {
  RegisterEverything();
  World::Reset();
  const SceneLoadResult r = World::Get().LoadScene("Boot");
  EXPECT_TRUE(r.ok) << r.error;
  Step step;
  if (const SceneGraph* sg = SceneGraph::instance())
    for (std::size_t i = 0; i < sg->story.size(); ++i)
      if (const std::string* name = SceneGraph::SceneName(sg->story[i].scene); name && *name == scene) {
        step.position = static_cast<int>(i);
        step.script = sg->story[i].dialogue;
        if (i + 1 < sg->story.size()) step.next = *SceneGraph::SceneName(sg->story[i + 1].scene);
      }
  World::Reset();
  return step;
}

// The texts of the lines a player meets, taking option `pick` wherever options are offered.
std::vector<std::string> LinesOnPath(const DialogueScript& script, int pick) {
  std::vector<std::string> out;
  const DialogueNode* node = script.FindNode("Start");
  for (std::size_t at = 0, guard = 0; node && at < node->steps.size() && guard < 1000; ++guard) {
    const DialogueStep& s = node->steps[at];
    if (s.kind == DialogueStep::Kind::LINE) out.emplace_back(LineParts::Split(s.text, '(', ')', ':').text);
    if (s.kind == DialogueStep::Kind::GOTO) {
      at = static_cast<std::size_t>(s.target);
    } else if (s.kind == DialogueStep::Kind::JUMP) {
      node = script.FindNode(s.text);
      at = 0;
    } else if (s.kind == DialogueStep::Kind::OPTIONS) {
      at = static_cast<std::size_t>(node->optionSets[static_cast<std::size_t>(s.target)].branches[static_cast<std::size_t>(pick)]);
    } else if (s.kind == DialogueStep::Kind::COMMAND && (s.text == "end" || s.text == "prologue")) {
      break;
    } else {
      ++at;
    }
  }
  return out;
}

Trace PlayInput(const std::string& dir, double seconds, const std::string& input, ProgramRun& run) {
  std::ofstream(dir + "/input.txt") << input;
  const std::string traceFile = dir + "/trace.jsonl";
  std::remove(traceFile.c_str());
  run = RunBorvak("--headless --no-render --seconds " + std::to_string(seconds) + " --data-dir " + dir +
                      "/data --input " + dir + "/input.txt --trace " + traceFile,
                  dir);
  return ReadTrace(traceFile);
}

// Opens the story from the menu, then every 0.3 s taps the text box or presses a key (`tap`, and `after`
// once the choice is made); at `choiceAt` the lines of `choice` go in instead (the regular presses pause
// around them: a key would also choose).
std::string Input(double seconds, const std::string& tap, const std::string& choice, double choiceAt,
                  const std::string& after = "", const std::string& start = "") {
  std::ostringstream in;
  in << "2 tap-on ButtonStory\n" << start;
  bool chose = choice.empty();
  for (double t = 3.0; t < seconds; t += 0.3) {
    if (!chose && t >= choiceAt) {
      in << choice;
      chose = true;
    }
    if (!choice.empty() && t > choiceAt - 0.5 && t < choiceAt + 0.9) continue;
    in << t << " " << (chose && !after.empty() ? after : tap) << "\n";
  }
  return in.str();
}

// A save that stands at the story step, written again before every run, since a run that gets through
// the conversation saves the story on.
void SaveAt(const std::string& dir, int position) {
  SaveData sd;
  sd.storyProgression = position;  // the tutorial not yet played: no step is skipped
  sd.workshopTutorialCompleted = true;  // the hub's first-visit tour has its own tests
  WriteSave(dir + "/data", sd);
}

Step PrepareStory(const std::string& scene, const std::string& dir, DialogueParseResult& parsed) {
  const Step step = StoryStepOf(scene);
  EXPECT_GE(step.position, 0) << scene << " is not in the story";
  if (step.script) parsed = ParseDialogueScript(step.script->text, step.script->name, step.script->file);
  SaveAt(dir, step.position);
  return step;
}

// The lines the trace shows for the conversation that starts at `start`; the input goes on into the next
// scene, whose lines are not this conversation's.
std::vector<std::string> LinesShown(const Trace& tr, std::size_t start) {
  const std::size_t over = Find(tr, "dialogue_end", start);
  std::vector<std::string> shown;
  for (std::size_t i = Find(tr, "dialogue_line", start); i < over; i = Find(tr, "dialogue_line", i + 1))
    shown.push_back(tr[i]["text"].get<std::string>());
  return shown;
}

struct Case {
  const char* scene;
  int option;  // the button tapped, from 1
  // The workshop hub starts its conversation when Mech is tapped and is left by its door: the taps go to
  // the door, which the room ignores while anyone talks, and which leaves once the talk is over.
  const char* start = "";
  const char* tap = "tap 270 150";
};

class DialogueScenario : public ::testing::TestWithParam<Case> {};

TEST_P(DialogueScenario, TapsAndOneChoiceReachTheEndingAndTheStoryMovesOn) {
  const Case& c = GetParam();
  const std::string dir = ScratchDir(std::string("dialogue_") + c.scene);
  DialogueParseResult parsed;
  const Step step = PrepareStory(c.scene, dir, parsed);
  ASSERT_TRUE(parsed.ok) << parsed.error;

  // First without a choice, to learn when the options come up; the run is the same up to there.
  ProgramRun run;
  Trace tr = PlayInput(dir, 50, Input(50, c.tap, "", 0, "", c.start), run);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::size_t offer = Find(tr, "dialogue_options");
  ASSERT_LT(offer, tr.size()) << "no options came up";
  EXPECT_EQ(Find(tr, "dialogue_end"), tr.size()) << "the conversation waits for the choice";
  const double choiceAt = tr[offer]["t"].get<double>() + 0.5;

  std::ostringstream choice;
  choice << choiceAt << " tap-on ButtonOption" << c.option << "\n";
  SaveAt(dir, step.position);
  tr = PlayInput(dir, choiceAt + 45, Input(choiceAt + 45, c.tap, choice.str(), choiceAt, "", c.start), run);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::size_t start = Find(tr, "dialogue_start", 0, {{"script", step.script->name}});
  ASSERT_LT(start, tr.size());
  EXPECT_LT(Find(tr, "dialogue_choice", offer, {{"index", c.option - 1}}), tr.size());
  EXPECT_EQ(Find(tr, "dialogue_error"), tr.size());
  EXPECT_EQ(LinesShown(tr, start), LinesOnPath(*parsed.script, c.option - 1));

  std::size_t ending = Find(tr, "script_command", start, {{"name", "end"}});
  if (ending == tr.size()) ending = Find(tr, "script_command", start, {{"name", "prologue"}});
  ASSERT_LT(ending, tr.size()) << "the conversation never reached its ending";
  EXPECT_LT(Find(tr, "story", ending, {{"progression", step.position + 1}, {"scene", step.next}}), tr.size());
}

INSTANTIATE_TEST_SUITE_P(Story, DialogueScenario,
                         ::testing::Values(Case{"s_prologue", 4}, Case{"s_jungle_plane", 3}, Case{"s_workshop", 5, "2.6 tap-on TapMech\n", "tap 471 118"},
                                           Case{"s_cave_dialogue", 1}, Case{"s_alien", 1}, Case{"s_plane_dialogue", 3},
                                           Case{"s_plane_epilogue", 2}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.scene); });

// The keyboard alone: Space and Enter complete and leave lines, the arrows move through the options and
// Enter takes the one selected.
TEST(DialogueKeys, SpaceAndEnterReadTheLinesAndTheArrowsAndEnterChoose) {
  const std::string dir = ScratchDir("dialogue_keys");
  DialogueParseResult parsed;
  const Step step = PrepareStory("s_prologue", dir, parsed);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  ProgramRun run;
  Trace tr = PlayInput(dir, 40, Input(40, "tap 270 150", "", 0), run);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::size_t offer = Find(tr, "dialogue_options");
  ASSERT_LT(offer, tr.size());
  const double at = tr[offer]["t"].get<double>() + 0.5;

  std::ostringstream choice;
  choice << at << " key down\n" << at + 0.2 << " key down\n" << at + 0.4 << " key up\n" << at + 0.6 << " key down\n"
         << at + 0.8 << " key return\n";
  SaveAt(dir, step.position);
  tr = PlayInput(dir, at + 40, Input(at + 40, "key space", choice.str(), at, "key return"), run);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_LT(Find(tr, "dialogue_choice", offer, {{"index", 2}}), tr.size());
  const std::size_t start = Find(tr, "dialogue_start");
  EXPECT_EQ(LinesShown(tr, start), LinesOnPath(*parsed.script, 2));
  EXPECT_LT(Find(tr, "story", start, {{"progression", step.position + 1}}), tr.size());
}

}  // namespace
}  // namespace borvak::testing
