/*
 * Runs animators over small JSON controllers in chosen time steps and checks the state, clock,
 * events and pose that result. The usual path is Load, construct, set parameters or Play, then
 * Update. Construction already enters the default state, and Play acts at once, while changed
 * parameters wait for the next Update to cause a transition. Event handlers and sub-machine
 * behaviours are called back from within these calls and may change the animator themselves, which
 * the swap and restart tests use. Logs and other captured objects must outlive the animator that
 * writes to them.
 */
#include "platform/anim/animator_runtime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/anim_controller_loader.h"
#include "platform/anim/name_hash.h"

namespace borvak {
namespace {

// A failed parse is reported but does not stop the test, since the ASSERT macros cannot be used in
// a function that returns a value. The controller is then null, and an animator built on it has no
// layers.
std::shared_ptr<const AnimController> Load(const std::string& json) {
  auto r = AnimControllerLoader::Parse(json, "test.json");
  EXPECT_TRUE(r.ok) << r.error;
  return r.controller;
}

// Events as "Function(arg)@time", in firing order.
struct EventLog {
  std::vector<std::string> calls;
  // The handler keeps a pointer to this log, so the log has to stay in place for as long as the
  // animator can fire.
  AnimEventHandler Handler() {
    return [this](const AnimEventCall& e) {
      std::ostringstream s;
      s << e.function;
      // At most one of these three tests succeeds, because get_if gives null for an alternative
      // that is not held. The float form carries an "f", which keeps 3 and 3.0f apart in the log.
      if (auto* i = std::get_if<int>(e.arg)) s << "(" << *i << ")";
      if (auto* f = std::get_if<float>(e.arg)) s << "(" << *f << "f)";
      if (auto* str = std::get_if<std::string>(e.arg)) s << "(\"" << *str << "\")";
      s << "@" << e.time;
      calls.push_back(s.str());
    };
  }
};

using Strings = std::vector<std::string>;

// ---- transitions ----

const char* CONDITIONS = R"({
  "parameters": [
    { "name": "f", "type": "float", "default": 0.5 },
    { "name": "i", "type": "int", "default": 2 },
    { "name": "b", "type": "bool" },
    { "name": "t", "type": "trigger" }
  ],
  "layers": [ { "states": [
    { "name": "Idle", "loop": true, "transitions": [ { "to": "Next", "conditions": [ CONDITION ] } ] },
    { "name": "Next" }
  ] } ]
})";

TEST(AnimatorTransitions, EachConditionKind) {
  struct Case {
    const char* condition;
    std::function<void(AnimatorRuntime&)> set;
    bool moves;
  };
  // Leaves the defaults from the JSON in force: f is 0.5, i is 2, b reads false and the trigger is
  // not set.
  auto none = [](AnimatorRuntime&) {};
  const std::vector<Case> cases = {
      {R"({"param": "f", "op": "greater", "value": 0.5})", [](AnimatorRuntime& a) { a.SetFloat("f", 0.6f); }, true},
      {R"({"param": "f", "op": "greater", "value": 0.5})", none, false},  // strict: equal is not greater
      {R"({"param": "f", "op": "less", "value": 0.5})", [](AnimatorRuntime& a) { a.SetFloat("f", -1.0f); }, true},
      {R"({"param": "f", "op": "less", "value": 0.5})", none, false},
      {R"({"param": "i", "op": "equals", "value": 2})", none, true},
      {R"({"param": "i", "op": "equals", "value": 2})", [](AnimatorRuntime& a) { a.SetInt("i", 3); }, false},
      {R"({"param": "i", "op": "notEquals", "value": 2})", [](AnimatorRuntime& a) { a.SetInt("i", 3); }, true},
      {R"({"param": "i", "op": "notEquals", "value": 2})", none, false},
      {R"({"param": "i", "op": "greater", "value": 2})", [](AnimatorRuntime& a) { a.SetInt("i", 3); }, true},
      {R"({"param": "i", "op": "greater", "value": 2})", none, false},
      {R"({"param": "i", "op": "less", "value": 2})", [](AnimatorRuntime& a) { a.SetInt("i", -5); }, true},
      {R"({"param": "i", "op": "less", "value": 2})", none, false},
      {R"({"param": "b", "op": "true"})", [](AnimatorRuntime& a) { a.SetBool("b", true); }, true},
      {R"({"param": "b", "op": "true"})", none, false},
      {R"({"param": "b", "op": "false"})", none, true},
      {R"({"param": "b", "op": "false"})", [](AnimatorRuntime& a) { a.SetBool("b", true); }, false},
      {R"({"param": "t"})", [](AnimatorRuntime& a) { a.SetTrigger("t"); }, true},
      {R"({"param": "t"})", [](AnimatorRuntime& a) { a.SetTrigger("t"); a.ResetTrigger("t"); }, false},
      {R"({"param": "t"})", none, false},
      // All conditions of a transition must hold.
      {R"({"param": "i", "op": "equals", "value": 2}, {"param": "b", "op": "true"})", none, false},
      {R"({"param": "i", "op": "equals", "value": 2}, {"param": "b", "op": "true"})",
       [](AnimatorRuntime& a) { a.SetBool(NameHash("b"), true); }, true},
  };
  for (const auto& c : cases) {
    std::string json = CONDITIONS;
    // The search is case sensitive, so it passes over the "conditions" key and finds the
    // nine-letter placeholder. That placeholder sits inside the array brackets, which is why a
    // case may supply two objects separated by a comma.
    json.replace(json.find("CONDITION"), 9, c.condition);
    AnimatorRuntime anim(Load(json));
    c.set(anim);
    // One update is enough, as Idle's transition has no exit time. Next has no transitions, so a
    // move that happened is still visible afterwards.
    anim.Update(0.1f);
    EXPECT_EQ(anim.IsInState("Next"), c.moves) << c.condition;
  }
}

TEST(AnimatorTransitions, ExitTimeWaitsForItsPointInThePass) {
  auto controller = Load(R"({
    "parameters": [ { "name": "go", "type": "bool" } ],
    "layers": [ { "states": [
      { "name": "Once", "length": 1, "transitions": [ { "to": "Done", "exitTime": 0.5 } ] },
      { "name": "Loop", "length": 1, "loop": true,
        "transitions": [ { "to": "Done", "exitTime": 0.75, "conditions": [ { "param": "go", "op": "true" } ] } ] },
      { "name": "LoopEnd", "length": 1, "loop": true, "transitions": [ { "to": "Done", "exitTime": 1 } ] },
      { "name": "Done" }
    ] } ]
  })");
  // Once is the first state and the layer names no default, so the test begins there.
  AnimatorRuntime anim(controller);
  anim.Update(0.4f);
  EXPECT_TRUE(anim.IsInState("Once"));
  anim.Update(0.1f);  // reaches 0.5 exactly
  EXPECT_TRUE(anim.IsInState("Done"));

  // Conditions that hold before the exit point wait for it; once past it they are taken at once.
  anim.Play("Loop");
  anim.SetBool("go", true);
  // The clock stands at 0.5, short of 0.75, so the condition alone does not move it. The next 0.3
  // brings it to 0.8 and both requirements are met.
  anim.Update(0.5f);
  EXPECT_TRUE(anim.IsInState("Loop"));
  anim.Update(0.3f);
  EXPECT_TRUE(anim.IsInState("Done"));
  anim.Play("Loop");
  anim.SetBool("go", false);
  // The exit point at 0.75 goes by while the condition is false. The clock is then at 0.9 in the
  // same pass, still beyond the point, so the transition is taken as soon as the condition holds.
  anim.Update(0.8f);
  anim.SetBool("go", true);
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("Done"));
  // After the pass wraps, the exit point has to come round again.
  anim.Play("Loop");
  anim.SetBool("go", false);
  // 1.1 s leaves the clock at 0.1 in the second pass. Adding 0.1 gives 0.2, which is before 0.75
  // even though the first pass went beyond it; a further 0.6 gives 0.8 and the move follows.
  anim.Update(1.1f);
  anim.SetBool("go", true);
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("Loop"));
  anim.Update(0.6f);
  EXPECT_TRUE(anim.IsInState("Done"));

  // Exit time 1 on a looping state: the end of the first pass.
  anim.Play("LoopEnd");
  anim.Update(0.99f);
  EXPECT_TRUE(anim.IsInState("LoopEnd"));
  // The clock goes from 0.99 to 1.01 and would wrap to 0.01. Comparing only the wrapped value with
  // 1 would miss the exit, so the end of the pass has to count as reached.
  anim.Update(0.02f);
  EXPECT_TRUE(anim.IsInState("Done"));
}

const char* ANY_STATE = R"({
  "parameters": [ { "name": "hit", "type": "trigger" }, { "name": "stun", "type": "trigger" }, { "name": "go", "type": "bool" } ],
  "layers": [ {
    "anyState": [
      { "to": "Hit", "conditions": [ { "param": "hit" } ] },
      { "to": "Stun", "conditions": [ { "param": "stun" } ], "toSelf": true }
    ],
    "states": [
      { "name": "Idle", "loop": true, "transitions": [ { "to": "Run", "conditions": [ { "param": "hit" } ] } ] },
      { "name": "Run", "loop": true },
      { "name": "Hit", "length": 1 },
      { "name": "Stun", "length": 1 }
    ]
  } ]
})";

TEST(AnimatorTransitions, AnyStateComesFirstAndRestartsOnlyWhenAllowed) {
  AnimatorRuntime anim(Load(ANY_STATE));
  // Both the any-state list and Idle's own transition wait for this trigger, so the state reached
  // shows which of them is looked at first.
  anim.SetTrigger("hit");
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("Hit")) << "the any-state transition wins over Idle's own";

  // The step that led into Hit is not carried over into it: Hit starts at 0, so this 0.5 and the
  // following 0.1 give the 0.6 checked below.
  anim.Update(0.5f);
  anim.SetTrigger("hit");
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("Hit"));
  EXPECT_NEAR(anim.NormalisedTime(), 0.6f, 1e-5f) << "no restart without toSelf";
  EXPECT_TRUE(anim.IsTriggerSet("hit")) << "a transition that was not taken leaves its trigger set";

  // The trigger is still pending. Left set, it would pull the animator out of Stun into Hit on a
  // later update and spoil the restart check.
  anim.ResetTrigger("hit");
  anim.SetTrigger("stun");
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("Stun"));
  anim.Update(0.5f);
  anim.SetTrigger("stun");
  anim.Update(0.1f);
  EXPECT_NEAR(anim.NormalisedTime(), 0.0f, 1e-5f) << "toSelf restarts the state";
}

TEST(AnimatorTransitions, OneTransitionPerLayerPerUpdate) {
  auto controller = Load(R"({
    "parameters": [ { "name": "go", "type": "bool", "default": true } ],
    "layers": [ { "states": [
      { "name": "A", "transitions": [ { "to": "B", "conditions": [ { "param": "go", "op": "true" } ] } ] },
      { "name": "B", "transitions": [ { "to": "C", "conditions": [ { "param": "go", "op": "true" } ] } ] },
      { "name": "C" }
    ] } ]
  })");
  // The condition stays true throughout, so without a limit of one transition a single update
  // would run from A through B to C.
  AnimatorRuntime anim(controller);
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("B"));
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("C"));
}

// ---- triggers ----

TEST(AnimatorTriggers, ConsumedOnceByTheFirstTransitionThatUsesIt) {
  auto controller = Load(R"({
    "parameters": [ { "name": "play", "type": "trigger" } ],
    "layers": [
      { "name": "Base", "states": [
        { "name": "A", "loop": true, "transitions": [ { "to": "B", "conditions": [ { "param": "play" } ] } ] },
        { "name": "B", "loop": true, "transitions": [ { "to": "C", "conditions": [ { "param": "play" } ] } ] },
        { "name": "C" }
      ] },
      { "name": "Over", "states": [
        { "name": "Wait", "loop": true, "transitions": [ { "to": "Go", "conditions": [ { "param": "play" } ] } ] },
        { "name": "Go" }
      ] }
    ]
  })");
  AnimatorRuntime anim(controller);
  // Three transitions wait for this one trigger: two in a row on layer 0 and one on layer 1. Only
  // the first may use it, so a trigger cleared too late would show as C on layer 0 or Go on layer
  // 1.
  anim.SetTrigger("play");
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("B", 0));
  EXPECT_TRUE(anim.IsInState("Wait", 1)) << "layer 0 took the trigger first";
  EXPECT_FALSE(anim.IsTriggerSet("play"));
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("B", 0)) << "one SetTrigger moves one step only";

  // Setting it twice before it is used still counts once.
  anim.SetTrigger(NameHash("play"));
  anim.SetTrigger(NameHash("play"));
  anim.Update(0.1f);
  // This second update would expose a trigger that had been counted twice: the first use moves B
  // to C, and a leftover one would move layer 1 from Wait to Go.
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("C", 0));
  EXPECT_TRUE(anim.IsInState("Wait", 1));
}

TEST(AnimatorTriggers, WaitsForAnExitTimeThenIsConsumed) {
  auto controller = Load(R"({
    "parameters": [ { "name": "play", "type": "trigger" } ],
    "layers": [ { "states": [
      { "name": "Idle", "length": 1, "loop": true,
        "transitions": [ { "to": "Pop", "exitTime": 1, "conditions": [ { "param": "play" } ] } ] },
      { "name": "Pop", "length": 1, "loop": true,
        "transitions": [ { "to": "Idle", "conditions": [ { "param": "play" } ] } ] }
    ] } ]
  })");
  AnimatorRuntime anim(controller);
  anim.SetTrigger("play");
  anim.Update(0.5f);
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_TRUE(anim.IsTriggerSet("play"));
  // The clock passes the end at 1.1, so the exit time and the pending trigger are now both met.
  anim.Update(0.6f);
  EXPECT_TRUE(anim.IsInState("Pop"));
  // Pop leaves on the same trigger without an exit time, so a trigger that survived the first
  // transition would send the animator straight back to Idle.
  anim.Update(0.1f);
  EXPECT_TRUE(anim.IsInState("Pop")) << "the trigger was spent getting here";
}

// ---- events ----

const char* EVENTS = R"({
  "layers": [ { "states": [
    { "name": "Pop", "length": 1, "events": [
      { "time": 1.0, "call": "AnimationEnd" },
      { "time": 0.5, "call": "Half", "arg": 2.5 },
      { "time": 0.0, "call": "Start" },
      { "time": 0.25, "call": "Quarter", "arg": 3 },
      { "time": 0.5, "call": "HalfToo", "arg": "text" }
    ] },
    { "name": "Spin", "length": 1, "loop": true, "events": [
      { "time": 0.0, "call": "S" }, { "time": 0.5, "call": "M" }, { "time": 1.0, "call": "E" }
    ] },
    { "name": "Quiet", "length": 1, "loop": true }
  ] } ]
})";

TEST(AnimatorEvents, FireOncePerPassInOrderWhateverTheStep) {
  const Strings all = {"Start@0", "Quarter(3)@0.25", "Half(2.5f)@0.5", "HalfToo(\"text\")@0.5", "AnimationEnd@1"};
  struct Case {
    const char* name;
    std::vector<float> steps;
    Strings expected;
  };
  // The same five events must come out however the time is cut up. Steps that end exactly on an
  // event check that it fires on arrival and is not repeated by the step that begins there. Pop
  // does not loop, so time beyond its end adds nothing.
  const std::vector<Case> cases = {
      {"small steps", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, all},
      {"one huge step", {5.0f}, all},
      {"landing exactly on each", {0.0f, 0.25f, 0.25f, 0.5f}, all},
      {"exactly to the end, then on", {1.0f, 0.5f, 2.0f}, all},
      {"frozen at the start", {0.0f, 0.0f}, {"Start@0"}},
      {"stops short of the end", {0.999f}, {"Start@0", "Quarter(3)@0.25", "Half(2.5f)@0.5", "HalfToo(\"text\")@0.5"}},
  };
  for (const auto& c : cases) {
    EventLog log;
    // The second callback makes sub-machine behaviours; these states have none, so it is left
    // null.
    AnimatorRuntime anim(Load(EVENTS), {log.Handler(), nullptr});
    for (float dt : c.steps) anim.Update(dt);
    EXPECT_EQ(log.calls, c.expected) << c.name;
  }
}

TEST(AnimatorEvents, LoopingStateFiresEveryPass) {
  EventLog log;
  AnimatorRuntime anim(Load(EVENTS), {log.Handler(), nullptr});
  anim.Play("Spin");
  anim.Update(0.6f);
  // The clock runs from 0.6 to 2.6, which finishes the first pass, runs a whole second one and
  // stops in the third. That gives E, then S M E, then S M. The end event of one pass comes before
  // the start event of the next.
  anim.Update(2.0f);  // crosses two ends in one step
  EXPECT_EQ(log.calls, (Strings{"S@0", "M@0.5", "E@1", "S@0", "M@0.5", "E@1", "S@0", "M@0.5"}));
  EXPECT_EQ(anim.CompletedLoops(), 2);
  EXPECT_NEAR(anim.NormalisedTime(), 0.6f, 1e-4f);
}

TEST(AnimatorEvents, PlayFromATimeSkipsEarlierEventsOfThatPass) {
  EventLog log;
  AnimatorRuntime anim(Load(EVENTS), {log.Handler(), nullptr});
  // An event exactly at the starting time still fires, on the next update, while those before 0.5
  // are skipped.
  anim.Play("Pop", 0, 0.5f);
  anim.Update(0.1f);
  EXPECT_EQ(log.calls, (Strings{"Half(2.5f)@0.5", "HalfToo(\"text\")@0.5"}));
  // Playing the same state again starts a new pass.
  log.calls.clear();
  // Pop is the current state already, at 0.6. A new pass has to forget which events have fired, or
  // Start and Quarter would be missing from the log.
  anim.Play("Pop");
  anim.Update(0.3f);
  EXPECT_EQ(log.calls, (Strings{"Start@0", "Quarter(3)@0.25"}));
}

TEST(AnimatorEvents, HandlerMayPlayOrSwapControllerMidUpdate) {
  auto controller = Load(EVENTS);
  // The handler is written before the animator exists, so it goes through this pointer, which has
  // to be set before the first update.
  AnimatorRuntime* self = nullptr;
  Strings seen;
  AnimatorRuntime anim(controller, {[&](const AnimEventCall& e) {
                                      seen.emplace_back(e.function);
                                      // During a callback the clock shows the time of the event
                                      // and not the end of the step. In the single 1 s step below,
                                      // Quarter sees 0.25.
                                      EXPECT_NEAR(self->NormalisedTime(), e.time, 1e-6f);
                                      if (e.function == "Quarter") self->Play("Quiet");
                                      // This replaces the controller whose events are being run,
                                      // so the update must not go on reading the old state's event
                                      // list after the handler returns.
                                      if (e.function == "M") self->SetController(Load(EVENTS));
                                    },
                                    nullptr});
  self = &anim;
  anim.Update(1.0f);
  EXPECT_EQ(seen, (Strings{"Start", "Quarter"})) << "the rest of Pop's pass is dropped";
  EXPECT_TRUE(anim.IsInState("Quiet"));

  seen.clear();
  anim.Play("Spin");
  // M fires at 0.5 of the first pass and swaps the controller. The other 2.5 s are dropped:
  // neither Spin's later passes nor Pop's own Start event appear in the list.
  anim.Update(3.0f);
  EXPECT_EQ(seen, (Strings{"S", "M"}));
  EXPECT_NE(anim.Controller(), controller);
  EXPECT_TRUE(anim.IsInState("Pop")) << "the new controller starts in its default state";
}

// ---- Play and queries ----

const char* LAYERS = R"({
  "parameters": [ { "name": "n", "type": "int" }, { "name": "f", "type": "float" } ],
  "layers": [
    { "name": "Base", "default": "Idle", "states": [
      { "name": "Run", "length": 2, "loop": true },
      { "name": "Idle", "loop": true },
      { "name": "Shared" }
    ] },
    { "name": "Top", "states": [ { "name": "Off" }, { "name": "Flash", "length": 0.5 }, { "name": "Shared" } ] }
  ]
})";

TEST(AnimatorPlay, ByNameOrHashOnTheFirstLayerThatHasIt) {
  AnimatorRuntime anim(Load(LAYERS));
  // Idle is named as the default although Run is listed first; Top names none and falls back to
  // its first state.
  EXPECT_TRUE(anim.IsInState("Idle", 0));
  EXPECT_TRUE(anim.IsInState("Off", 1));

  anim.Play("Flash");  // only layer 1 has it
  EXPECT_TRUE(anim.IsInState("Flash", 1));
  EXPECT_TRUE(anim.IsInState("Idle", 0));

  // Layer -1 asks for a search through the layers, the same as leaving the layer out. The start
  // time is normalised, so 0.25 here means half a second into the 2 s state, and it can be read
  // back without an update.
  anim.Play(NameHash("Run"), -1, 0.25f);
  EXPECT_EQ(anim.CurrentStateHash(0), NameHash("Run"));
  EXPECT_EQ(anim.CurrentStateName(0), "Run");
  EXPECT_EQ(anim.NormalisedTime(0), 0.25f);
  EXPECT_EQ(anim.StateLength(0), 2.0f);

  anim.Play("Shared");
  EXPECT_TRUE(anim.IsInState("Shared", 0));
  // The search stops at the first layer that has the name, so layer 1 stays as it was until it is
  // named explicitly.
  EXPECT_FALSE(anim.IsInState("Shared", 1));
  anim.Play("Shared", 1);
  EXPECT_TRUE(anim.IsInState("Shared", 1));

  // Play restarts the current state.
  anim.Play("Run");
  anim.Update(1.0f);
  anim.Play("Run");
  EXPECT_EQ(anim.NormalisedTime(0), 0.0f);
  // A looping state wraps a start time past the end; a one-shot one holds at its end.
  anim.Play("Run", 0, 1.25f);
  EXPECT_NEAR(anim.NormalisedTime(0), 0.25f, 1e-6f);
  anim.Play("Flash", 1, 3.0f);
  EXPECT_EQ(anim.NormalisedTime(1), 1.0f);
  EXPECT_EQ(anim.LayerIndex("Top"), 1);
}

TEST(AnimatorPlay, UnknownNamesAndWrongTypesAreNoOps) {
  AnimatorRuntime anim(Load(LAYERS));
  anim.Play("Run");
  // Half a second of a 2 s state puts the clock at 0.25. The same value is checked after the calls
  // below, which would reveal a restart as well as a change of state.
  anim.Update(0.5f);
  anim.SetInt("n", 4);
  anim.SetFloat("f", 1.5f);

  anim.Play("Nope");
  anim.Play(NameHash("Flash"), 0);  // exists, but not on that layer
  anim.Play("Run", 7);
  // Only -1 stands for a search, so another negative layer is out of range in the same way as 7
  // is.
  anim.Play("Run", -2);
  anim.SetFloat("nope", 1);
  anim.SetTrigger("nope");
  anim.ResetTrigger("nope");
  anim.SetBool("n", true);  // n is an int
  // Values are not converted between types. The int must still be 4 afterwards, and the float f
  // must still be 1.5 after the SetInt and SetTrigger calls.
  anim.SetFloat("n", 9.0f);
  anim.SetInt("f", 9);
  anim.SetTrigger("f");

  EXPECT_TRUE(anim.IsInState("Run", 0));
  EXPECT_NEAR(anim.NormalisedTime(0), 0.25f, 1e-6f);
  EXPECT_EQ(anim.GetInt("n"), 4);
  EXPECT_EQ(anim.GetFloat("f"), 1.5f);
  // Reading an unknown name or the wrong type gives a zero value: GetBool answers false for n
  // although that parameter holds 4.
  EXPECT_EQ(anim.GetFloat("nope"), 0.0f);
  EXPECT_FALSE(anim.GetBool("n"));
  EXPECT_FALSE(anim.HasParameter(NameHash("nope")));
  EXPECT_EQ(anim.CurrentStateHash(5), 0);
  EXPECT_EQ(anim.CurrentStateName(-1), "");
  EXPECT_FALSE(anim.IsInState("Run", 3));
  EXPECT_FALSE(anim.LayerPose(9).hasSprite);

  // An animator without a controller has no layers and accepts the same calls without effect.
  AnimatorRuntime empty(nullptr);
  empty.Update(1);
  empty.Play("Run");
  empty.SetTrigger("x");
  EXPECT_EQ(empty.LayerCount(), 0);
}

// ---- speed ----

TEST(AnimatorSpeed, RuntimeStateAndParameterSpeedsMultiply) {
  auto controller = Load(R"({
    "parameters": [ { "name": "aceRunMult", "type": "float", "default": 1 } ],
    "layers": [ { "states": [ { "name": "Jog", "length": 1, "loop": true, "speed": 2, "speedParameter": "aceRunMult" } ] } ]
  })");
  AnimatorRuntime anim(controller);
  // The step is the product of all factors: 0.1 s at state speed 2 with the parameter at 1
  // advances the clock by 0.2. With the runtime speed at 0.5, the next 0.1 s adds only 0.1.
  anim.Update(0.1f);
  EXPECT_NEAR(anim.NormalisedTime(), 0.2f, 1e-5f);
  anim.SetSpeed(0.5f);
  anim.Update(0.1f);
  EXPECT_NEAR(anim.NormalisedTime(), 0.3f, 1e-5f);
  anim.SetFloat("aceRunMult", 0);
  // Ten seconds would cover many passes, so even a small factor left in the product would be
  // likely to show.
  anim.Update(10.0f);
  EXPECT_NEAR(anim.NormalisedTime(), 0.3f, 1e-5f) << "a speed parameter of 0 freezes the state";
  anim.SetFloat("aceRunMult", 1);
  anim.SetSpeed(0);
  anim.Update(10.0f);
  EXPECT_NEAR(anim.NormalisedTime(), 0.3f, 1e-5f);
  anim.SetSpeed(-3);  // no reverse play
  EXPECT_EQ(anim.Speed(), 0.0f);
  // The speed goes back to 1 so that the negative time step alone is what keeps the clock still.
  anim.SetSpeed(1);
  anim.Update(-1.0f);
  EXPECT_NEAR(anim.NormalisedTime(), 0.3f, 1e-5f);
}

// A time scale of 1e30 makes the step itself huge: the clock stays a number within the pass and the count of
// passes stops at the largest int instead of wrapping, with or without events on the state.
TEST(AnimatorSpeed, HugeStepsKeepTheClockFiniteAndTheLoopCountSaturated) {
  struct Case {
    const char* state;
    int updates;
    bool saturates;  // a state with events runs a bounded number of passes an update, so it gets there slowly
  };
  // Spin has events and Quiet has none, which leads to different counts. For Spin the test only
  // asks that some passes were counted; Quiet has to reach the limit of an int within its 3000
  // updates.
  for (const Case& c : {Case{"Spin", 3, false}, Case{"Quiet", 3000, true}}) {
    const char* state = c.state;
    EventLog log;
    AnimatorRuntime anim(Load(EVENTS), {log.Handler(), nullptr});
    anim.Play(state);
    anim.SetSpeed(1e30f);
    // Multiplied by the speed, this step comes to about 1.7e58, far beyond the largest float at
    // about 3.4e38.
    for (int i = 0; i < c.updates; ++i) anim.Update(1e30f / 60);
    const float t = anim.NormalisedTime();
    // A clock that had turned into NaN fails both comparisons, so this also checks that it is
    // still a number.
    EXPECT_TRUE(t >= 0 && t < 1) << state << ": " << t;
    EXPECT_GT(anim.CompletedLoops(), 0) << state;
    if (c.saturates) {
      EXPECT_EQ(anim.CompletedLoops(), INT_MAX);
    }
    anim.SetSpeed(1);
    anim.Update(0.25f);
    // Subtracting the floor leaves the place within the pass: from 0.9, a further 0.25 gives 1.15
    // and so 0.15. Both states last 1 s, so seconds and normalised time agree here.
    EXPECT_NEAR(anim.NormalisedTime(), t + 0.25f - std::floor(t + 0.25f), 1e-4f) << state;
  }
}

// ---- controller swap ----

TEST(AnimatorSwap, KeepsParametersOfSameNameAndTypeAndRestarts) {
  auto first = Load(R"({
    "parameters": [
      { "name": "aceRunMult", "type": "float", "default": 1 },
      { "name": "mode", "type": "int", "default": 1 },
      { "name": "play", "type": "trigger" },
      { "name": "gone", "type": "bool" }
    ],
    "layers": [ { "states": [ { "name": "Jog", "loop": true }, { "name": "Other" } ] } ]
  })");
  auto second = Load(R"({
    "parameters": [
      { "name": "mode", "type": "float", "default": 0.5 },
      { "name": "play", "type": "trigger" },
      { "name": "fresh", "type": "int", "default": 7 },
      { "name": "aceRunMult", "type": "float", "default": 1 }
    ],
    "layers": [ { "default": "Costume", "states": [ { "name": "Jog" }, { "name": "Costume", "loop": true } ] } ]
  })");
  AnimatorRuntime anim(first);
  anim.SetFloat("aceRunMult", 0);
  anim.SetInt("mode", 3);
  anim.SetTrigger("play");
  // Only the first controller has this state, so being in it shows that the swap does not try to
  // keep the current state. Speed belongs to the animator itself and is expected to survive.
  anim.Play("Other");
  anim.SetSpeed(2);

  anim.SetController(second);
  EXPECT_EQ(anim.Controller(), second);
  EXPECT_EQ(anim.GetFloat("aceRunMult"), 0.0f) << "a frozen run stays frozen under the new look";
  EXPECT_TRUE(anim.IsTriggerSet("play"));
  EXPECT_EQ(anim.GetFloat("mode"), 0.5f) << "same name, other type: the new default";
  EXPECT_EQ(anim.GetInt("fresh"), 7);
  EXPECT_FALSE(anim.HasParameter(NameHash("gone")));
  EXPECT_TRUE(anim.IsInState("Costume"));
  EXPECT_EQ(anim.NormalisedTime(), 0.0f);
  EXPECT_EQ(anim.Speed(), 2.0f);
  // The name was valid before the swap; now it is unknown and the call does nothing.
  anim.Play("Other");
  EXPECT_TRUE(anim.IsInState("Costume"));
}

// ---- sub-machines ----

// Picks a different random state on each entry, as the game's random idle does; the draws are scripted.
class PickNext : public SubMachineBehaviour {
 public:
  // The log is borrowed, so it must outlive the behaviour.
  PickNext(int numStates, std::vector<std::string>* log) : _numStates(numStates), _log(log) {}
  void OnSubMachineEnter(AnimatorRuntime& animator, int layer) override {
    _log->push_back("enter " + std::to_string(layer));
    // The parameter is raised before the entry conditions are read, which is how the behaviour
    // steers the choice. With three states it runs 0, 1, 2 and back to 0.
    animator.SetInt(RANDOM_STATE, (animator.GetInt(RANDOM_STATE) + 1) % _numStates);
  }
  void OnSubMachineExit(AnimatorRuntime&, int layer) override { _log->push_back("exit " + std::to_string(layer)); }

 private:
  // The hash is computed at compile time, so the calls above use the integer form of the parameter
  // functions.
  static constexpr int RANDOM_STATE = NameHash("randomState");
  int _numStates;
  std::vector<std::string>* _log;
};

// Entry has rules for the values 1 and 2 only, so 0 falls through to the first state, IdleA. IdleA
// and IdleB leave for the sub-machine's own name and pass through the entry again, whereas IdleC
// goes directly to a fellow member.
const char* SUB_MACHINE = R"({
  "parameters": [ { "name": "randomState", "type": "int" }, { "name": "stop", "type": "trigger" } ],
  "layers": [ {
    "default": "Idles",
    "states": [ { "name": "Jog", "loop": true } ],
    "subMachines": [ {
      "name": "Idles",
      "behaviours": [ { "type": "PickNext", "args": { "numStates": 3 } }, { "type": "Unknown" } ],
      "entry": [
        { "to": "IdleB", "conditions": [ { "param": "randomState", "op": "equals", "value": 1 } ] },
        { "to": "IdleC", "conditions": [ { "param": "randomState", "op": "equals", "value": 2 } ] }
      ],
      "states": [
        { "name": "IdleA", "length": 1, "transitions": [ { "to": "Idles", "exitTime": 1 } ] },
        { "name": "IdleB", "length": 1, "transitions": [ { "to": "Idles", "exitTime": 1 } ] },
        { "name": "IdleC", "length": 1, "transitions": [ { "to": "Jog", "conditions": [ { "param": "stop" } ] }, { "to": "IdleA", "exitTime": 1 } ] }
      ]
    } ]
  } ]
})";

TEST(AnimatorSubMachine, BehaviourSteersTheEntry) {
  Strings log;
  AnimatorCallbacks callbacks;
  callbacks.makeBehaviour = [&](const AnimBehaviourDesc& d) -> std::unique_ptr<SubMachineBehaviour> {
    // Returning null for the "Unknown" entry leaves it out without disturbing the behaviour next
    // to it.
    if (d.type != "PickNext") return nullptr;  // skipped
    return std::make_unique<PickNext>(std::get<int>(*d.Arg("numStates")), &log);
  };
  // The behaviour already runs during construction and raises randomState to 1, which selects
  // IdleB before any update.
  AnimatorRuntime anim(Load(SUB_MACHINE), callbacks);
  EXPECT_EQ(log, (Strings{"enter 0"})) << "the default entry runs the behaviour too";
  EXPECT_TRUE(anim.IsInState("IdleB"));

  // Going back through the entry counts as leaving and entering, even though the target is inside
  // the same sub-machine. The parameter becomes 2 and selects IdleC.
  anim.Update(1.0f);  // IdleB ends and goes back in through the entry
  EXPECT_TRUE(anim.IsInState("IdleC"));
  EXPECT_EQ(log, (Strings{"enter 0", "exit 0", "enter 0"}));

  // No stop trigger is set, so IdleC's first transition is passed over and the exit-time one is
  // taken.
  anim.Update(1.0f);  // IdleC → IdleA stays inside: no callbacks
  EXPECT_TRUE(anim.IsInState("IdleA"));
  EXPECT_EQ(log.size(), 3u);

  anim.Play("Jog");
  EXPECT_EQ(log.back(), "exit 0");
  // The behaviour runs and moves the parameter from 2 to 0, but the entry rules are not applied:
  // the state asked for by name wins.
  anim.Play("IdleC");  // straight into a member from outside still enters the sub-machine
  EXPECT_EQ(log.back(), "enter 0");
  EXPECT_TRUE(anim.IsInState("IdleC"));
  anim.Play("Jog");
  anim.Play("Idles");  // by the sub-machine's name: through its entry
  EXPECT_TRUE(anim.IsInState("IdleB"));  // randomState went 0 → 1 → 2 → 0 → 1
}

TEST(AnimatorSubMachine, WithoutFactoryTheDefaultStateIsUsed) {
  // With no behaviour to raise it, randomState stays 0 and matches neither entry rule.
  AnimatorRuntime anim(Load(SUB_MACHINE));
  EXPECT_TRUE(anim.IsInState("IdleA"));
}

TEST(AnimatorSubMachine, EntryTriggerIsConsumedToo) {
  auto controller = Load(R"({
    "parameters": [ { "name": "special", "type": "trigger" } ],
    "layers": [ {
      "states": [ { "name": "Jog", "loop": true } ],
      "subMachines": [ {
        "name": "Group", "default": "Normal",
        "entry": [ { "to": "Special", "conditions": [ { "param": "special" } ] } ],
        "states": [ { "name": "Normal" }, { "name": "Special" } ]
      } ]
    } ]
  })");
  AnimatorRuntime anim(controller);
  anim.SetTrigger("special");
  // Entry rules are applied inside Play, so the trigger is used up without an update. Playing the
  // group again then finds no trigger and takes the default.
  anim.Play("Group");
  EXPECT_TRUE(anim.IsInState("Special"));
  EXPECT_FALSE(anim.IsTriggerSet("special"));
  anim.Play("Group");
  EXPECT_TRUE(anim.IsInState("Normal"));
}

// ---- starting over ----

// A sub-machine steered by a behaviour, events on both layers, and a second layer that moves on a trigger.
const char* START_OVER = R"({
  "parameters": [
    { "name": "randomState", "type": "int" },
    { "name": "stop", "type": "trigger" },
    { "name": "pace", "type": "float", "default": 1 }
  ],
  "layers": [
    {
      "default": "Idles",
      "states": [ { "name": "Jog", "loop": true, "speedParameter": "pace", "events": [ { "time": 0.5, "call": "Step" } ] } ],
      "subMachines": [ {
        "name": "Idles",
        "behaviours": [ { "type": "PickNext", "args": { "numStates": 3 } } ],
        "entry": [
          { "to": "IdleB", "conditions": [ { "param": "randomState", "op": "equals", "value": 1 } ] },
          { "to": "IdleC", "conditions": [ { "param": "randomState", "op": "equals", "value": 2 } ] }
        ],
        "states": [
          { "name": "IdleA", "length": 1, "transitions": [ { "to": "Idles", "exitTime": 1 } ] },
          { "name": "IdleB", "length": 1, "events": [ { "time": 0.5, "call": "Blink" } ],
            "transitions": [ { "to": "Jog", "conditions": [ { "param": "stop" } ] }, { "to": "Idles", "exitTime": 1 } ] },
          { "name": "IdleC", "length": 1, "transitions": [ { "to": "IdleA", "exitTime": 1 } ] }
        ]
      } ]
    },
    { "name": "Top", "states": [
      { "name": "Off", "loop": true, "transitions": [ { "to": "Flash", "conditions": [ { "param": "stop" } ] } ] },
      { "name": "Flash", "length": 0.5, "frames": ["f0", "f1"], "curves": [ { "property": "color.a", "keys": [[0, 1], [1, 0]] } ] }
    ] }
  ]
})";

// A runtime over START_OVER that logs behaviour calls and events, and can restart itself from an event.
struct StartOverRig {
  // Behaviour calls and events share one list, so their order relative to each other is compared
  // too. It is declared before the animator and therefore destroyed after it.
  Strings log;
  std::string restartOn;  // event that makes the handler call Restart
  std::unique_ptr<AnimatorRuntime> anim;

  // Both callbacks capture this, so a rig must not be copied or moved once built.
  explicit StartOverRig(std::shared_ptr<const AnimController> controller) {
    AnimatorCallbacks callbacks;
    callbacks.onEvent = [this](const AnimEventCall& e) {
      log.emplace_back(e.function);
      if (e.function == restartOn) anim->Restart();
    };
    callbacks.makeBehaviour = [this](const AnimBehaviourDesc& d) -> std::unique_ptr<SubMachineBehaviour> {
      return std::make_unique<PickNext>(std::get<int>(*d.Arg("numStates")), &log);
    };
    // The pointer is still null while the animator is being constructed. The default entry already
    // runs the behaviour at that point, which is fine because the behaviour touches only the log
    // and the animator passed to it.
    anim = std::make_unique<AnimatorRuntime>(std::move(controller), std::move(callbacks));
  }

  // What the runtime shows now, for comparing two of them.
  std::string Look() const {
    const AnimatorRuntime& a = *anim;
    std::ostringstream s;
    for (int l = 0; l < a.LayerCount(); ++l)
      s << a.CurrentStateName(l) << "@" << a.NormalisedTime(l) << "x" << a.CompletedLoops(l) << " ";
    s << "r=" << a.GetInt("randomState") << " stop=" << a.IsTriggerSet("stop") << " pace=" << a.GetFloat("pace");
    const AnimPose& p = a.Pose();
    // The mask is included next to the alpha so that a property left unset differs from one set to
    // the same value.
    s << " sprite=" << p.spriteName << " mask=" << p.setMask << " alpha=" << p.Get(AnimProperty::COLOR_A);
    return s.str();
  }
  // Looks and logs over a run of updates that crosses several transitions and events.
  Strings Drive() {
    // The first look is taken before any update, so differences left over from the restart itself
    // show up separately from those that appear later.
    Strings seen{Look()};
    for (float dt : {0.0f, 0.3f, 0.7f, 1.0f, 0.25f, 1.5f}) {
      anim->Update(dt);
      seen.push_back(Look());
      // Set after the 0.3 s step, the trigger is acted on by the 0.7 s step. That step also brings
      // IdleB to its end, but the transition to Jog is listed first and wins over going back
      // through the entry.
      if (dt == 0.3f) anim->SetTrigger("stop");
    }
    // The log goes at the end, after all the looks, so one comparison covers both what was shown
    // and what was called.
    seen.insert(seen.end(), log.begin(), log.end());
    return seen;
  }
};

TEST(AnimatorRestart, StartsOverExactlyLikeAFreshRuntime) {
  auto controller = Load(START_OVER);
  struct Case {
    const char* name;
    std::function<void(StartOverRig&)> use;  // leaves the runtime restarted
  };
  const std::vector<Case> cases = {
      {"untouched", [](StartOverRig& r) { r.anim->Restart(); }},
      {"parameters set and a trigger pending",
       [](StartOverRig& r) {
         r.anim->SetInt("randomState", 2);
         r.anim->SetFloat("pace", 3);
         r.anim->SetTrigger("stop");
         r.anim->Restart();
       }},
      {"deep into other states",
       [](StartOverRig& r) {
         // IdleB ends here and the entry picks IdleC, so randomState is 2 by now. Playing IdleB
         // and setting the trigger then leads to Jog, well away from where a new animator starts.
         r.anim->Update(1.0f);
         r.anim->Play("IdleB");
         r.anim->SetTrigger("stop");
         r.anim->Update(0.6f);
         r.anim->Update(2.5f);
         // Inside a lambda this returns from the lambda only, so on failure the restart is skipped
         // but the comparison in the loop still runs.
         ASSERT_TRUE(r.anim->IsInState("Jog"));
         r.anim->Restart();
       }},
      {"from inside an event handler, mid-update",
       [](StartOverRig& r) {
         r.restartOn = "Blink";
         // IdleB does not use this parameter, so its timing is unchanged; the value is there to be
         // undone by the restart.
         r.anim->SetFloat("pace", 0.5f);
         r.anim->Update(0.75f);  // IdleB's event restarts; the rest of the update is dropped
         // Drive fires Blink as well, and the rig would restart again in the middle of the
         // comparison if this were left set.
         r.restartOn.clear();
       }},
      {"set to the same controller first",
       [&](StartOverRig& r) {
         r.anim->SetFloat("pace", 2);
         r.anim->Update(1.0f);
         // Setting the controller that is already in use starts over but keeps the values, so pace
         // is still 2. The Restart after it has to bring back the defaults as well.
         r.anim->SetController(controller);  // starts over in place, keeping the parameters
         EXPECT_EQ(r.anim->GetFloat("pace"), 2.0f);
         r.anim->Restart();
       }},
  };
  StartOverRig fresh(controller);
  // Drops the entry logged during construction. The used rigs are cleared in the same way, since
  // their histories differ and only what follows is compared.
  fresh.log.clear();
  const Strings expected = fresh.Drive();
  for (const auto& c : cases) {
    StartOverRig used(controller);
    c.use(used);
    used.log.clear();
    EXPECT_EQ(used.Drive(), expected) << c.name;
  }
}

TEST(AnimatorRestart, EventHandlerThatRestartsStopsTheUpdateCleanly) {
  StartOverRig r(Load(START_OVER));
  r.restartOn = "Blink";
  r.log.clear();
  r.anim->Update(0.75f);
  // No "exit 0" comes between the two: a restart enters the default again without telling the
  // behaviour that the old state was left.
  EXPECT_EQ(r.log, (Strings{"Blink", "enter 0"})) << "the default entry runs the behaviour again";
  EXPECT_TRUE(r.anim->IsInState("IdleB"));
  EXPECT_EQ(r.anim->NormalisedTime(), 0.0f);
  // The parameter goes back to its default of 0 and is then raised once. Without that reset it
  // would be 2 and the entry would have chosen IdleC.
  EXPECT_EQ(r.anim->GetInt("randomState"), 1);
}

TEST(AnimatorSwap, SwappingBackAndForthActsLikeTheFirstTime) {
  // Six controllers, more than the runtime keeps at hand, each with its own states and parameter, and a
  // shared parameter whose value travels between them.
  auto named = [](const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
  };
  std::vector<std::shared_ptr<const AnimController>> controllers;
  for (int i = 0; i < 6; ++i) {
    std::string json = R"({ "parameters": [ { "name": "randomState", "type": "int" }, { "name": "own#", "type": "float", "default": # } ],
      "layers": [ { "default": "Idles", "subMachines": [ { "name": "Idles",
        "behaviours": [ { "type": "PickNext", "args": { "numStates": 2 } } ],
        "entry": [ { "to": "B#", "conditions": [ { "param": "randomState", "op": "equals", "value": 1 } ] } ],
        "states": [ { "name": "A#", "loop": true }, { "name": "B#", "loop": true } ] } ] } ] })";
    // Each # becomes the controller's number, in names and in the default value alike: controller
    // 3 gets states A3 and B3 and own3 with the default 3. The inserted digit is not a #, so the
    // search can go on from the same place.
    for (auto at = json.find('#'); at != std::string::npos; at = json.find('#', at)) json.replace(at, 1, std::to_string(i));
    controllers.push_back(Load(json));
  }
  Strings log;
  int made = 0;
  AnimatorCallbacks callbacks;
  callbacks.makeBehaviour = [&](const AnimBehaviourDesc& d) -> std::unique_ptr<SubMachineBehaviour> {
    ++made;
    return std::make_unique<PickNext>(std::get<int>(*d.Arg("numStates")), &log);
  };
  AnimatorRuntime anim(controllers[0], callbacks);
  EXPECT_TRUE(anim.IsInState("B0"));  // randomState 0 → 1

  // Back and forth between two: each arrival enters the default state through the behaviour, the shared
  // parameter flips on every entry, the other starts at its own default, and nothing is made again.
  for (int round = 0; round < 3; ++round) {
    // The animator starts on controller 0, so going to 1 first makes each step a real change.
    for (int i : {1, 0}) {
      // Names of other controllers are ignored; the present one's own parameter becomes 99. When
      // that controller comes back, it must show its default again and not the 99 it was left
      // with.
      for (int k = 0; k < 6; ++k) anim.SetFloat(named("own", k), 99);  // only the present one has it
      const int before = anim.GetInt("randomState");
      log.clear();
      anim.SetController(controllers[static_cast<std::size_t>(i)]);
      // Only the entry is logged: a swap does not report that the old sub-machine was left.
      EXPECT_EQ(log, (Strings{"enter 0"})) << round << " " << i;
      EXPECT_EQ(anim.GetInt("randomState"), (before + 1) % 2);
      EXPECT_EQ(anim.GetFloat(named("own", i)), static_cast<float>(i));
      // The value carried over is raised on entry, so 0 turns into 1 and selects B, while 1 wraps
      // to 0 and gives the default A.
      EXPECT_EQ(anim.CurrentStateName(), named(before == 0 ? "B" : "A", i));
      EXPECT_EQ(anim.NormalisedTime(), 0.0f);
      // Moves the clock off zero, so that the zero expected after the next swap proves something.
      anim.Update(0.4f);
    }
  }
  // One behaviour per controller, over six swaps and the construction: coming back reuses the one
  // made earlier.
  EXPECT_EQ(made, 2);

  // Round all six twice: the oldest fall out of reach and are made again, still acting the same.
  for (int pass = 0; pass < 2; ++pass)
    for (int n = 1; n <= 6; ++n) {
      // Runs 1, 2, 3, 4, 5, 0 and so begins next to controller 0, where the rounds above ended.
      const int i = n % 6;
      for (int k = 0; k < 6; ++k) anim.SetFloat(named("own", k), 99);
      anim.SetController(controllers[static_cast<std::size_t>(i)]);
      EXPECT_EQ(anim.GetFloat(named("own", i)), static_cast<float>(i));
      // Dropping the first letter leaves the controller's number. Whether the state is A or B
      // depends on the shared parameter and is not checked here.
      EXPECT_EQ(anim.CurrentStateName().substr(1), named("", i));
      anim.Update(0.4f);
    }

  anim.SetController(nullptr);
  EXPECT_EQ(anim.LayerCount(), 0);
  anim.SetController(controllers[5]);
  // There is nothing to carry a value across the gap, so the parameter starts from 0 and the entry
  // raises it to 1.
  EXPECT_EQ(anim.GetInt("randomState"), 1) << "through no controller: back to the defaults";
  EXPECT_EQ(anim.CurrentStateName(), "B5");
}

// ---- output ----

TEST(AnimatorPose, FramesAndCurvesFollowTime) {
  auto controller = Load(R"({
    "layers": [
      { "name": "Base", "states": [ {
        "name": "Blink", "frames": ["a", "b", "c", "d"], "fps": 4, "loop": true,
        "curves": [
          { "property": "position.x", "keys": [[0, -1], [1, 1]] },
          { "property": "color.a", "time": "seconds", "keys": [[0, 1], [0.5, 0]] },
          { "property": "active", "child": "Glow", "keys": [[0, false], [0.5, true]] }
        ] } ] },
      { "name": "Top", "states": [
        { "name": "Off" },
        { "name": "Tint", "frames": ["t"], "length": 1,
          "curves": [ { "property": "color.a", "keys": [[0, 0.25]] }, { "property": "active", "child": "Glow", "keys": [[0, false]] } ] }
      ] }
    ]
  })");
  AnimatorRuntime anim(controller);
  struct Case {
    float dt;
    int frame;
    float x;
    float alpha;
    bool glow;
  };
  // The steps add up to 0, 0.25, 0.625 and 1.0 in a pass of four frames at 4 per second. At 0.625
  // the frame is 2, since 0.625 × 4 is 2.5, and x is -1 + 2 × 0.625 = 0.25. Alpha reached 0 at
  // half a second, which is also when the child turned on.
  const Case cases[] = {
      {0.0f, 0, -1.0f, 1.0f, false},
      {0.25f, 1, -0.5f, 0.5f, false},
      {0.375f, 2, 0.25f, 0.0f, true},
      {0.375f, 0, -1.0f, 1.0f, false},  // wrapped to the start of the next pass
  };
  for (const auto& c : cases) {
    anim.Update(c.dt);
    const AnimPose& p = anim.LayerPose(0);
    // Stops the test if no sprite was set, as the frame checks below would mean nothing.
    ASSERT_TRUE(p.hasSprite);
    EXPECT_EQ(p.frameIndex, c.frame);
    EXPECT_EQ(p.spriteName, std::string(1, static_cast<char>('a' + c.frame)));
    EXPECT_NEAR(p.Get(AnimProperty::POSITION_X), c.x, 1e-5f);
    EXPECT_NEAR(p.Get(AnimProperty::COLOR_A), c.alpha, 1e-5f);
    ASSERT_NE(p.Child("Glow"), nullptr);
    EXPECT_EQ(p.Child("Glow")->active, c.glow);
    EXPECT_FALSE(p.Has(AnimProperty::SCALE_X)) << "not animated, left to the owner";
    EXPECT_EQ(anim.Pose().spriteName, p.spriteName) << "an empty upper layer changes nothing";
  }

  // A higher layer overrides what it sets, and only that.
  anim.Play("Tint");
  // Only the top layer has Tint, so Blink goes on below from the start of its pass to 0.25. Its
  // own alpha would be 0.5 there; the 0.25 expected next comes from Tint, while x still comes from
  // Blink.
  anim.Update(0.25f);
  const AnimPose& merged = anim.Pose();
  EXPECT_EQ(merged.spriteName, "t");
  EXPECT_NEAR(merged.Get(AnimProperty::COLOR_A), 0.25f, 1e-5f);
  EXPECT_NEAR(merged.Get(AnimProperty::POSITION_X), -0.5f, 1e-5f);
  EXPECT_FALSE(merged.Child("Glow")->active);
  // Both layers animate Glow, and the merge has to join them by name into one entry.
  EXPECT_EQ(merged.children.size(), 1u);
}

// The popup of docs/animation-format.md, from its file.
TEST(AnimatorPose, PointPopupRisesFadesAndEndsOnce) {
  auto r = AnimControllerLoader::LoadFile(std::string(BORVAK_TEST_DATA) + "/anim/point_popup.json");
  ASSERT_TRUE(r.ok) << r.error;
  EventLog log;
  AnimatorRuntime anim(r.controller, {log.Handler(), nullptr});
  anim.Update(0.4f);
  EXPECT_NEAR(anim.Pose().Get(AnimProperty::POSITION_Y), 0.5f, 1e-5f);
  EXPECT_NEAR(anim.Pose().Get(AnimProperty::COLOR_A), 1.0f, 1e-5f);
  anim.Update(0.2f);
  EXPECT_NEAR(anim.Pose().Get(AnimProperty::COLOR_A), 0.5f, 1e-5f);
  EXPECT_EQ(log.calls, (Strings{"ResetAnimation@0"}));
  anim.Update(0.2f);
  // The run after Play below shows that 0.8 s is enough to reach the end, so this step lies wholly
  // past it and must not fire AnimationEnd again.
  anim.Update(0.2f);
  EXPECT_EQ(log.calls, (Strings{"ResetAnimation@0", "AnimationEnd@1"}));
  EXPECT_NEAR(anim.Pose().Get(AnimProperty::COLOR_A), 0.0f, 1e-5f);
  EXPECT_NEAR(anim.Pose().Get(AnimProperty::POSITION_Y), 1.0f, 1e-5f);
  // Handed back to the pool and out again: the popup replays.
  anim.Play("Rise");
  anim.Update(0.8f);
  // Two events from the first run and two from the second, which shows that Play re-arms both.
  EXPECT_EQ(log.calls.size(), 4u);
  EXPECT_EQ(log.calls.back(), "AnimationEnd@1");
}

}  // namespace
}  // namespace borvak
