/*
 * Loads animation controllers from JSON files and from inline text, then checks either the
 * structure that comes out or the error that is reported. A good load is followed through the
 * returned controller: names are hashed, the Find calls turn them into indices, and the indices
 * pick entries from the lists. A bad load is judged by its flag and by the text of its message.
 * TestOptions supplies the sprite table and the behaviour check that some of the bad files rely
 * on; loads made without it show what the loader accepts by default.
 */
#include "platform/anim/anim_controller_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/anim/name_hash.h"

namespace borvak {
namespace {

const std::string DATA = std::string(BORVAK_TEST_DATA) + "/anim/";

// Stands in for the renderer's sprite table.
AnimLoadOptions TestOptions() {
  // Static storage lets the captureless lambda below reach the table after this function has
  // returned. The transparent std::less<> allows a lookup by string_view without building a
  // std::string first.
  static const std::map<std::string, int, std::less<>> SPRITES = {
      {"popup_100", 7}, {"run_0", 10}, {"run_1", 11}, {"run_2", 12}, {"run_3", 13},
      {"hit_0", 20},    {"idle_0", 30}, {"idle_1", 31},
  };
  AnimLoadOptions o;
  o.resolveSprite = [](std::string_view name) -> std::optional<int> {
    auto it = SPRITES.find(name);
    // An empty optional is how the loader learns that a name is unknown. The "ghost" case further
    // down depends on that name being absent from the table, so a sprite of that name must not be
    // added here.
    if (it == SPRITES.end()) return std::nullopt;
    return it->second;
  };
  // One known type is enough: the good file uses it, and the misspelt "RandomAnimaton" in the bad
  // file must fail this comparison.
  o.knowsBehaviour = [](std::string_view type) { return type == "RandomAnimation"; };
  return o;
}

TEST(AnimControllerLoader, ReadsEveryPartOfTheFormat) {
  const auto r = AnimControllerLoader::LoadFile(DATA + "character.json", TestOptions());
  ASSERT_TRUE(r.ok) << r.error;
  const AnimController& c = *r.controller;

  ASSERT_EQ(c.parameters.size(), 5u);
  // A missing name gives -1, which the cast would turn into a huge index, so this line relies on
  // the file declaring the parameter.
  const auto& run = c.parameters[static_cast<std::size_t>(c.FindParameter(NameHash("aceRunMult")))];
  EXPECT_EQ(run.type, AnimParamType::FLOAT);
  EXPECT_EQ(run.defaultFloat, 1.0f);
  EXPECT_TRUE(c.parameters[static_cast<std::size_t>(c.FindParameter(NameHash("grounded")))].defaultBool);
  EXPECT_EQ(c.FindParameter(NameHash("missing")), -1);

  ASSERT_EQ(c.layers.size(), 2u);
  const AnimLayerDef& base = c.layers[0];
  const int jogIndex = c.FindState(0, NameHash("Jog"));
  ASSERT_GE(jogIndex, 0);
  // A target pairs an index with a flag; the flag is false here, where the index came from
  // FindState.
  EXPECT_EQ(base.defaultTarget, (AnimTarget{jogIndex, false}));
  const AnimStateDef& jog = base.states[static_cast<std::size_t>(jogIndex)];
  EXPECT_FLOAT_EQ(jog.length, 0.5f);  // 4 frames at 8 per second
  EXPECT_EQ(jog.spriteIds, (std::vector<int>{10, 11, 12, 13}));
  EXPECT_TRUE(jog.loop);
  ASSERT_EQ(jog.events.size(), 2u);  // sorted by time, whatever the file order
  EXPECT_EQ(jog.events[0].time, 0.0f);
  EXPECT_EQ(std::get<int>(jog.events[0].arg), 0);
  EXPECT_EQ(jog.events[1].time, 0.5f);

  const AnimStateDef& hit = base.states[static_cast<std::size_t>(c.FindState(0, NameHash("Hit")))];
  ASSERT_EQ(hit.curves.size(), 2u);
  EXPECT_TRUE(hit.curves[0].seconds);
  EXPECT_EQ(hit.curves[1].property, AnimProperty::CHILD_ACTIVE);
  EXPECT_EQ(hit.curves[1].child, "Stars");
  ASSERT_EQ(hit.transitions.size(), 2u);
  EXPECT_TRUE(hit.transitions[0].hasExitTime);
  EXPECT_EQ(hit.transitions[1].conditions[0].op, AnimConditionOp::TRIGGERED);

  const int idles = c.FindSubMachine(0, NameHash("Idles"));
  ASSERT_GE(idles, 0);
  // Members of a sub-machine live in the layer's own state list. The sub-machine holds indices
  // into that list, and a member points back through its subMachine field, so both directions have
  // to agree.
  const AnimSubMachineDef& sm = base.subMachines[static_cast<std::size_t>(idles)];
  EXPECT_EQ(sm.states.size(), 2u);
  EXPECT_EQ(base.states[static_cast<std::size_t>(sm.defaultState)].name, "IdleA");
  EXPECT_EQ(base.states[static_cast<std::size_t>(sm.states[1])].subMachine, idles);
  ASSERT_EQ(sm.behaviours.size(), 1u);
  const AnimBehaviourDesc& b = sm.behaviours[0];
  EXPECT_EQ(b.type, "RandomAnimation");
  // std::get throws when the stored alternative differs, so these lines also check that 2 stays an
  // int and 0.5 becomes a float instead of both turning into one number type.
  EXPECT_EQ(std::get<int>(*b.Arg("numStates")), 2);
  EXPECT_EQ(std::get<std::string>(*b.Arg("label")), "idle");
  EXPECT_EQ(std::get<float>(*b.Arg("weight")), 0.5f);
  EXPECT_TRUE(std::get<bool>(*b.Arg("on")));
  EXPECT_EQ(b.Arg("absent"), nullptr);

  // A state without frames, length or curves is a plain 1 s wait; the default is the first state.
  EXPECT_EQ(c.layers[1].name, "Flash");
  EXPECT_EQ(c.layers[1].defaultTarget, (AnimTarget{0, false}));
  EXPECT_EQ(c.layers[1].states[0].length, 1.0f);
}

TEST(AnimControllerLoader, WithoutResolverAcceptsAnySprite) {
  const auto r = AnimControllerLoader::LoadFile(DATA + "bad/unknown_sprite.json");
  ASSERT_TRUE(r.ok) << r.error;
  // Without a resolver a frame keeps its place in the list with the id -1, so two frames still
  // give two entries.
  EXPECT_EQ(r.controller->layers[0].states[0].spriteIds, (std::vector<int>{-1, -1}));
}

// Every message names the file and the place, so an author can go straight to the fault.
TEST(AnimControllerLoader, BadFilesNameFileAndPlace) {
  // The file name is relative to the bad/ directory. All fragments of a case must occur in the
  // message, but their order is not checked.
  struct Case {
    const char* file;
    std::vector<std::string> fragments;
  };
  const std::vector<Case> cases = {
      {"syntax_error.json", {"syntax_error.json:5:12: not valid JSON", "unexpected string literal"}},
      {"empty.json", {"empty.json:1:1: not valid JSON"}},
      {"not_object.json", {"expected an object, found array"}},
      {"no_layers.json", {"layers: a controller needs at least one layer"}},
      {"unknown_state.json", {"layers[0] \"Base\" > states[0] \"Idle\" > transitions[0] > to", "unknown state \"Jmp\""}},
      {"unknown_sprite.json", {"states[0] \"Idle\" > frames[1]", "unknown sprite \"ghost\""}},
      {"unknown_param.json", {"conditions[0] > param", "unknown parameter \"speeed\""}},
      {"unknown_key.json", {"transitions[0]", "unknown key \"exitTiem\""}},
      {"wrong_op.json", {"> op", "takes op \"greater\" or \"less\", not \"equals\""}},
      {"int_value_float.json", {"> value", "expected an integer, found a fractional number"}},
      {"trigger_default.json", {"parameters[0] \"play\" > default", "a trigger has no default"}},
      {"unknown_param_type.json", {"> type", "unknown parameter type \"double\""}},
      {"duplicate_state.json", {"subMachines[0] \"Group\" > states[0] \"Idle\" > name", "\"Idle\" is used twice"}},
      {"frames_without_rate.json", {"states[0] \"Idle\"", "needs \"fps\" or \"length\""}},
      {"curve_unsorted.json", {"curves[0] > keys[2]", "keys must be in time order"}},
      {"unknown_property.json", {"curves[0] > property", "unknown property \"colour.a\""}},
      {"event_time.json", {"events[0] > time", "within 0..1"}},
      {"event_bool_arg.json", {"events[0] > arg", "an int, a float or a string, found boolean"}},
      {"entry_outside.json", {"subMachines[0] \"Idles\" > entry[0] > to", "own sub-machine"}},
      {"transition_never.json", {"transitions[0]", "needs conditions or an exit time"}},
      {"unknown_behaviour.json", {"behaviours[0] > type", "unknown behaviour type \"RandomAnimaton\""}},
      {"speed_param_type.json", {"speedParameter", "must be a float"}},
      {"unknown_default.json", {"layers[0] \"Base\" > default", "unknown state \"Idel\""}},
      {"exit_time_range.json", {"exitTime", "within 0..1"}},
  };
  for (const auto& c : cases) {
    const std::string path = DATA + "bad/" + c.file;
    const auto r = AnimControllerLoader::LoadFile(path, TestOptions());
    EXPECT_FALSE(r.ok) << c.file;
    EXPECT_EQ(r.controller, nullptr) << c.file;
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the message begins with the full path.
    EXPECT_EQ(r.error.rfind(path, 0), 0u) << c.file << ": " << r.error;
    for (const auto& f : c.fragments) EXPECT_NE(r.error.find(f), std::string::npos) << c.file << ": " << r.error;
  }
}

TEST(AnimControllerLoader, MissingFileIsAnError) {
  const auto r = AnimControllerLoader::LoadFile(DATA + "no_such_file.json");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no_such_file.json: cannot open"), std::string::npos) << r.error;
}

TEST(AnimControllerLoader, HostileInputGivesErrorsNotCrashes) {
  // These texts are mostly valid JSON that breaks a rule of the format: a wrong type, an empty
  // list, a key without a value, a child flag of 2. Two probe number ranges: 1e300 is beyond a
  // float, and 99999999999 is beyond a 32-bit int, whose largest value is 2147483647. The one with
  // "trailing" checks that reading does not stop quietly after the first complete object.
  const char* texts[] = {
      "{\"layers\": 5}",
      "{\"layers\": [{\"states\": [{\"name\": 3}]}]}",
      "{\"layers\": [{\"states\": [{\"name\": \"A\", \"length\": -1}]}]}",
      "{\"layers\": [{\"states\": [{\"name\": \"A\", \"length\": 1e300}]}]}",
      "{\"layers\": [{\"states\": [{\"name\": \"A\", \"curves\": [{\"property\": \"color.a\", \"keys\": [[0]]}]}]}]}",
      "{\"layers\": [{\"states\": [{\"name\": \"A\", \"events\": [{\"time\": 0, \"call\": \"F\", \"arg\": 99999999999}]}]}]}",
      "{\"layers\": [{\"states\": []}]}",
      "{\"layers\": [{\"subMachines\": [{\"name\": \"S\", \"states\": []}]}]}",
      "{\"layers\": [{\"states\": [{\"name\": \"A\"}]}]} trailing",
      "{\"layers\": [{\"states\": [{\"name\": \"A\", \"curves\": [{\"property\": \"active\", \"keys\": [[0, true]]}]}]}]}",
      "{\"layers\": [{\"states\": [{\"name\": \"A\", \"curves\": [{\"property\": \"active\", \"child\": \"C\", \"keys\": [[0, 2]]}]}]}]}",
  };
  for (const char* t : texts) {
    // Parse takes the name to report along with the text, so messages from memory start the same
    // way as those from a file.
    const auto r = AnimControllerLoader::Parse(t, "inline.json");
    EXPECT_FALSE(r.ok) << t;
    EXPECT_EQ(r.error.rfind("inline.json:", 0), 0u) << r.error;
  }
}

}  // namespace
}  // namespace borvak
