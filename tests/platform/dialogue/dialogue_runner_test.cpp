/*
 * Drives DialogueRunner through short scripts and checks what reaches a recording presenter, the
 * command handlers and the failure event. The runner and the presenter sit on one entity of a
 * fresh World, and time moves only when a test runs frames. Starting a dialogue runs its first
 * step at once; each later step waits for the presenter's routine to end. The tests therefore mix
 * single frame counts, which show the waiting, with RunOut, which carries a dialogue to its end.
 * Expected results are mostly the exact list of strings the presenter wrote down.
 */
#include "platform/dialogue/dialogue_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registration.h"
#include "platform/dialogue/dialogue_presenter.h"
#include "platform/entity.h"
#include "platform/world.h"

namespace borvak {
namespace {

// Shows each line for two frames, waits for `pick` to be set on an option set and passes unhandled commands
// on after a frame; writes everything down.
class FakePresenter : public Component, public DialoguePresenter {
 public:
  std::vector<std::string> seen;
  // Negative means no choice yet. A test sets it from outside while RunOptions is waiting.
  int pick = -1;
  int stopped = 0;
  // Kept as a member so that a test can call it directly or copy it for use after its dialogue is
  // over.
  DialogueOptionChooser chooser;

  Routine RunLine(DialogueLine line) override {
    // Stores a copy, so the record can still be read once the script has been cleared.
    seen.push_back(std::string(line.text));
    co_await NextFrame{};
    co_await NextFrame{};
  }
  // Waits a frame at a time until pick is no longer negative and the chooser accepts it. The
  // negative check comes first, so the chooser is not called while nothing is picked; a refused
  // index is simply offered again on the next frame.
  Routine RunOptions(std::span<const std::string> options, DialogueOptionChooser choose) override {
    std::string all = "options:";
    for (const std::string& o : options) all += o + "|";
    seen.push_back(all);
    chooser = std::move(choose);
    while (pick < 0 || !chooser(pick)) co_await NextFrame{};
    // Without this the next set of options would be answered at once with the old choice.
    pick = -1;
  }
  Routine RunCommand(DialogueCommand command) override {
    // The space is written even when the argument is empty, so a bare command is recorded as
    // "unhandled:wave ".
    seen.push_back("unhandled:" + std::string(command.name) + " " + std::string(command.arg));
    co_await NextFrame{};
  }
  void DialogueStopped() override { ++stopped; }
};

// A component with no behaviour, used as the owner that command handlers are tied to.
class Owner : public Component {};

class DialogueRunnerTest : public ::testing::Test {
 protected:
  // The entity belongs to the World, so the two pointers hold only until the reset in TearDown.
  // Failure messages are collected in the fixture, which outlives the dialogue that caused them.
  void SetUp() override {
    RegisterEverything();
    World::Reset();
    Entity* e = World::Get().CreateEntity("Dialogue");
    runner = e->AddComponent<DialogueRunner>();
    presenter = e->AddComponent<FakePresenter>();
    runner->failed.Subscribe([this](const std::string& why) { failures.push_back(why); });
  }
  void TearDown() override { World::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().RunFrame(1.0f / 60);
  }
  // A failed ASSERT leaves only this helper, not the calling test, so a test may go on after a
  // script was refused.
  void Load(const std::string& text, const std::string& name = "talk") {
    ASSERT_TRUE(runner->AddScript(text, name, name + ".txt"));
  }
  // Runs until the dialogue ends (or a second of frames has passed).
  void RunOut() {
    // The cap of 60 frames turns a dialogue that never ends into a failed check instead of a hang.
    for (int i = 0; i < 60 && runner->IsDialogueRunning(); ++i) Frames(1);
  }

  DialogueRunner* runner = nullptr;
  FakePresenter* presenter = nullptr;
  std::vector<std::string> failures;
};

TEST_F(DialogueRunnerTest, HandsOverOneStepAtATimeAndFollowsTheChosenBranchIntoAnotherScript) {
  // Choosing x jumps away from this node, so neither the branch of y nor the line "after" may
  // appear in the record.
  Load("== Start\na(0): one\n* x\n    a(0): chose x\n    -> There\n* y\n    a(0): chose y\na(0): after\n");
  Load("== There\nb(0): over there\n", "other");
  ASSERT_TRUE(runner->StartDialogue("Start"));
  // The first line runs at once; the next waits until the presenter's routine has ended.
  EXPECT_EQ(presenter->seen, (std::vector<std::string>{"a(0): one"}));
  // The line takes two frames, so four are enough to reach the options.
  Frames(4);
  EXPECT_EQ(presenter->seen.back(), "options:x|y|");
  Frames(10);
  EXPECT_EQ(presenter->seen.size(), 2u) << "the runner waits for the choice";
  presenter->pick = 0;
  RunOut();
  EXPECT_FALSE(runner->IsDialogueRunning());
  EXPECT_EQ(runner->CurrentNode(), "There");
  EXPECT_EQ(presenter->seen, (std::vector<std::string>{"a(0): one", "options:x|y|", "a(0): chose x", "b(0): over there"}));
  EXPECT_TRUE(failures.empty());
}

TEST_F(DialogueRunnerTest, TheChooserTakesOneValidIndexOfItsOwnOfferOnly) {
  Load("== Start\n* x\n* y\na(0): done\n");
  runner->StartDialogue("Start");
  // Copied because the second start below replaces the presenter's chooser.
  DialogueOptionChooser first = presenter->chooser;
  ASSERT_TRUE(first);
  // Two options allow indices 0 and 1. The refused 2 and -1 do not use up the offer, since 1 is
  // still accepted afterwards.
  EXPECT_FALSE(first(2));
  EXPECT_FALSE(first(-1));
  EXPECT_TRUE(first(1));
  EXPECT_FALSE(first(0)) << "one choice per offer";
  // A chooser kept past its dialogue chooses nothing in the next one.
  runner->StartDialogue("Start");
  EXPECT_FALSE(first(0));
  // The new offer still takes a choice, so the old chooser has not touched it.
  EXPECT_TRUE(presenter->chooser(0));
}

TEST_F(DialogueRunnerTest, CommandsGoToTheirHandlersWithTheArgumentAndTheRestToThePresenter) {
  Load("== Start\n>> play song,1.5\n>> wave\n>> end\n");
  std::vector<std::string> handled;
  Entity* other = World::Get().CreateEntity("Other");
  Owner* owner = other->AddComponent<Owner>();
  runner->AddCommandHandler("play", owner, [&](const DialogueCommand& c) {
    handled.push_back(std::string(c.name) + ":" + std::string(c.arg) + "@" + std::to_string(c.line));
  });
  runner->AddCommandHandler("end", owner, [&](const DialogueCommand&) { handled.push_back("end"); });
  runner->StartDialogue("Start");
  RunOut();
  EXPECT_EQ(handled, (std::vector<std::string>{"play:song,1.5@2", "end"}));
  EXPECT_EQ(presenter->seen, (std::vector<std::string>{"unhandled:wave "}));

  // Once the handlers' owner is gone, its commands reach the presenter.
  Entity::Destroy(other);
  Frames(1);
  presenter->seen.clear();
  runner->StartDialogue("Start");
  RunOut();
  EXPECT_EQ(presenter->seen, (std::vector<std::string>{"unhandled:play song,1.5", "unhandled:wave ", "unhandled:end "}));
}

TEST_F(DialogueRunnerTest, AHandlerThatStopsTheDialogueRunsNothingAfterIt) {
  Load("== Start\na(0): one\n>> end\na(0): never\n");
  // Clear is called from inside the runner's own handling of the command, so the runner has to
  // cope with its scripts vanishing before the handler returns.
  runner->AddCommandHandler("end", runner, [this](const DialogueCommand&) { runner->Clear(); });
  runner->StartDialogue("Start");
  RunOut();
  EXPECT_EQ(presenter->seen, (std::vector<std::string>{"a(0): one"}));
  EXPECT_TRUE(runner->LoadedScripts().empty());
}

TEST_F(DialogueRunnerTest, StoppingDuringALineStopsThePresentersRoutineAndTellsIt) {
  Load("== Start\na(0): one\na(0): two\n");
  runner->StartDialogue("Start");
  // The first line is still waiting for its first frame. Five frames would be enough for the
  // second line to show if the routine had not been stopped.
  runner->Clear();
  Frames(5);
  EXPECT_EQ(presenter->stopped, 1);
  EXPECT_FALSE(runner->IsDialogueRunning());
  EXPECT_EQ(presenter->seen, (std::vector<std::string>{"a(0): one"}));
}

// The scripts are added in order as s0, s1 and so on, with file names to match; says is a part of
// the message to look for, not the whole of it.
struct Failure {
  const char* what;
  std::vector<std::string> scripts;
  std::string start;
  const char* says;
};

class DialogueRunnerFailures : public DialogueRunnerTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(DialogueRunnerFailures, EndTheDialogueAndSayWhy) {
  const Failure& f = GetParam();
  int n = 0;
  for (const std::string& text : f.scripts) {
    const std::string name = std::string("s").append(std::to_string(n++));
    // The result is not checked, unlike in Load, because some cases add a script that is meant to
    // be refused.
    runner->AddScript(text, name, name + ".txt");
  }
  runner->StartDialogue(f.start);
  RunOut();
  EXPECT_FALSE(runner->IsDialogueRunning());
  // Exactly one message is expected even when loading went wrong as well. In the case of the node
  // loaded twice, the start asks for 'Nope', which does not exist, and the message must also carry
  // the earlier load error.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find(f.says), std::string::npos) << failures[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueRunnerFailures,
    ::testing::Values(Failure{"nothing loaded", {}, "Start", "no script is loaded"},
                      Failure{"no such node", {"== Begin\na(0): x\n"}, "Start", "node named 'Start'"},
                      // The start node's script did not parse: the message carries the parse error too.
                      Failure{"script that did not parse", {"== Start\n\ta(0): x\n"}, "Start", "s0.txt:2: a tab"},
                      Failure{"jump to nowhere", {"== Start\na(0): x\n-> Gone\n"}, "Start", "s0.txt:3: the jump goes to 'Gone'"},
                      Failure{"node loaded twice", {"== Start\na(0): x\n", "== Start\na(0): y\n"}, "Nope",
                              "s1.txt:1: the node 'Start' is already loaded from s0.txt"}),
    [](const ::testing::TestParamInfo<Failure>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "no such node"
      // becomes "no_such_node".
      std::string name;
      for (const char* p = info.param.what; *p; ++p) name += *p == ' ' ? '_' : *p;
      return name;
    });

TEST_F(DialogueRunnerTest, APresenterThatGoesAwayEndsTheDialogue) {
  Load("== Start\na(0): one\na(0): two\n");
  runner->StartDialogue("Start");
  // The first line has already been handed over at this point. The runner must notice that its
  // presenter is disabled and end with a message rather than wait for it.
  presenter->SetEnabled(false);
  RunOut();
  EXPECT_FALSE(runner->IsDialogueRunning());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("no working presenter"), std::string::npos);
}

}  // namespace
}  // namespace borvak
