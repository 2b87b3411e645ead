// Every conversation the story ships, read against the scene that plays it: each line's speaker is one of
// the scene's participants with a portrait for its frame, each jump names a node, each command is one the
// scene can carry out (its cues, props, characters, places and animation states), and every node ends the
// scene or jumps on, so no conversation can leave the player waiting. The workshop's first-visit
// conversation is read against the workshop hub, where it plays.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogue/line_parts.h"
#include "dialogue/script_args.h"
#include "dialogue/script_commands.h"
#include "dialogue/script_dialogue.h"
#include "dialogue/script_participant.h"
#include "dialogue/tutorial.h"
#include "dialogue/tutorial_trigger.h"
#include "platform/ui/ui_text.h"
#include "scenes/transition.h"
#include "level/level_fixture.h"
#include "platform/anim/animator.h"
#include "platform/dialogue/dialogue_runner.h"
#include "scenes/scene_graph.h"
#include "workshop/costume_menu.h"
#include "workshop/mech_tap.h"
#include "workshop/reset_progress.h"
#include "workshop/workshop_character.h"

namespace borvak::level_test {
namespace {

// One conversation to check: the scene to load, the script, and how the scene comes to play it.
// storyStep decides whether the test also compares the dialogue runner's own script with this one.
// It is false for the workshop's first visit, which a component of the hub starts.
struct Conversation {
  std::string scene;
  AssetRef<TextAsset> script;
  bool storyStep = true;  // the scene plays it as its story step (not from a component of its own)
};

// Loads the Boot scene to reach its SceneGraph and collects each story element in DIALOGUE mode
// whose scene has a name. Scene names and script references go into the result by value, because
// the world is reset before the function returns and the graph goes with it. The first-visit
// script is no story element, so it is loaded by asset name and added last.
std::vector<Conversation> ShippedConversations() {
  World::Reset();
  const SceneLoadResult r = World::Get().LoadScene("Boot");
  EXPECT_TRUE(r.ok) << r.error;
  std::vector<Conversation> out;
  if (const SceneGraph* sg = SceneGraph::instance())
    for (const SceneGraph::StoryElement& e : sg->story)
      if (e.mode == SceneGraph::StoryMode::DIALOGUE)
        if (const std::string* name = SceneGraph::SceneName(e.scene)) out.push_back({*name, e.dialogue});
  World::Reset();
  std::string error;
  auto firstVisit = Assets::Load<TextAsset>("workshop_first_visit", error);
  EXPECT_TRUE(firstVisit) << error;
  out.push_back({SceneGraph::WORKSHOP_SCENE, {"workshop_first_visit", firstVisit}, false});
  return out;
}

// Looks the parameter up by the hash of its name and also compares its type, so a BOOL called like
// a wanted TRIGGER counts as missing. A null animator or one without a controller gives false,
// which lets callers pass the result of a failed lookup straight in.
bool HasParameter(const Animator* a, std::string_view name, AnimParamType type) {
  if (!a || !a->controller) return false;
  const int i = a->controller->FindParameter(Animator::StringToHash(name));
  return i >= 0 && a->controller->parameters[static_cast<std::size_t>(i)].type == type;
}

// Null-tolerant like HasParameter. A negative index means there is no such state.
bool HasState(const Animator* a, std::string_view state) {
  return a && a->controller && a->controller->FindState(0, Animator::StringToHash(state)) >= 0;
}

bool Listed(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

// What a command asks of its scene; empty when the scene can do it.
std::string CheckCommand(const DialogueStep& s, const DialogueRunner& runner, const ScriptCommands& cmd) {
  // The handler test comes first and covers every command. The branches after it add checks for
  // the commands that need something from the scene. A command with a handler but no branch here
  // falls through to the empty string and passes.
  if (!runner.HasCommandHandler(s.text)) return "no command '" + s.text + "'";
  std::vector<std::string_view> pieces;
  ScriptArgs::Split(s.arg, pieces);
  if (s.text == "play") {
    // A cue needs both its name and a clip. An entry with the right name but an empty clip is
    // passed over, and the command is reported unless a later entry fits.
    for (const ScriptAudio& a : cmd.scriptClips)
      if (a.name == pieces[0] && a.clip) return "";
    return "no cue '" + std::string(pieces[0]) + "'";
  }
  // The whole argument is the trigger's name here, not its first piece as with play.
  if (s.text == "animate" && !HasParameter(cmd.targetAnimator.Get(), s.arg, AnimParamType::TRIGGER))
    return "the target animation has no trigger '" + s.arg + "'";
  // The alien needs three things together: its reference, the alienMad flag that is set, and the
  // AlienMad state. With one missing, the command could be called but the scene could not show it.
  if (s.text == "alien" && (!cmd.alien || !HasParameter(cmd.targetAnimator.Get(), "alienMad", AnimParamType::BOOL) ||
                            !HasState(cmd.targetAnimator.Get(), "AlienMad")))
    return "no alien with alienMad and AlienMad";
  if (s.text == "car" && (!cmd.goodCar || !cmd.badCar)) return "no cars";
  if (s.text == "bed" && !Entity::Find("Bed")) return "no entity named Bed";
  if (s.text == "indicate" && s.arg != "nothing") {
    // Scripts write the target in lower case while the entities are capitalised, so the first
    // letter is shifted: for "garbage", 'g' - 'a' + 'A' is 'G', which gives "Garbage". The name
    // must be one of the four listed below and also exist as an entity. The argument "nothing"
    // skips the check.
    const std::string target = std::string(1, static_cast<char>(s.arg[0] - 'a' + 'A')) + s.arg.substr(1);
    if (!cmd.objectIndicator || (target != "Garbage" && target != "Jukebox" && target != "Paint" && target != "Scrap") ||
        !Entity::Find(target))
      return "nothing named '" + target + "' to point at";
  }
  if (s.text == "workshop") {
    // Skips leading pairs of "delay" and its value. For the pieces delay, 2, NAME, show the loop
    // stops at 2, so the character is piece 2 and the verb piece 3. The following size check then
    // asks for at least four pieces.
    std::size_t at = 0;
    while (at + 1 < pieces.size() && pieces[at] == "delay") at += 2;
    if (pieces.size() < at + 2) return "too few pieces";
    // workshopCharacterNames and workshopCharacters are parallel lists: the index found in the
    // names selects the character. A name without a character at that index is treated like an
    // unknown name. If a name were listed twice, the later index would be used.
    int who = -1;
    for (std::size_t i = 0; i < cmd.workshopCharacterNames.size(); ++i)
      if (cmd.workshopCharacterNames[i] == pieces[at]) who = static_cast<int>(i);
    if (who < 0 || !cmd.workshopCharacters[static_cast<std::size_t>(who)]) return "no character '" + std::string(pieces[at]) + "'";
    // May be null when the character has no Animator. HasState answers false for null, so only
    // commands that need a state are then reported.
    const Animator* anim = cmd.workshopCharacters[static_cast<std::size_t>(who)]->GetComponent<Animator>();
    const std::string_view verb = pieces[at + 1];
    // The size is tested before piece at + 2 is read, so a command that lacks its last piece is
    // reported and not read out of bounds. The same order holds in the checks for move and place.
    if (verb == "animate" && (pieces.size() < at + 3 || !HasState(anim, pieces[at + 2]))) return "no such state";
    if ((verb == "move" || verb == "place") && (pieces.size() < at + 3 || !Listed(cmd.workshopDestinations, pieces[at + 2])))
      return "no such place";
    // The arrival state of a move is optional: a missing or empty fourth piece passes, and a given
    // one must exist on the character's animator.
    if (verb == "move" && pieces.size() > at + 3 && !pieces[at + 3].empty() && !HasState(anim, pieces[at + 3]))
      return "no such arrival state";
    // Unknown verbs get this far because each check above is tied to its own verb. A new verb has
    // to be added to this list before a script can use it.
    if (verb != "show" && verb != "hide" && verb != "animate" && verb != "move" && verb != "place") return "no such verb";
  }
  return "";
}

// The checks of one conversation against the dialogue entity of the scene that plays it.
void ExpectFits(const TextAsset& script, const DialogueRunner& runner, const ScriptDialogue& dialogue, const ScriptCommands& cmd) {
  const ScriptDialogue* sd = &dialogue;
  const ScriptCommands* commands = &cmd;
  // The speakers are the dialogue's own participants, without empty references. Only when that
  // list has no entries at all are the participants gathered from the scene. A list holding
  // nothing but empty references leaves no speakers, and the first spoken line then fails.
  std::vector<ScriptParticipant*> speakers;
  for (const Ref<ScriptParticipant>& p : sd->participants)
    if (p) speakers.push_back(p.Get());
  if (sd->participants.empty()) ScriptParticipant::SceneParticipants(speakers);
  // insert reports false in its second member when the name is already in the set, so two speakers
  // with the same talk sound fail here.
  std::set<std::string> sounds;
  for (const ScriptParticipant* p : speakers) {
    EXPECT_GE(p->frames.size(), 3u) << p->ToString();
    // A failed ASSERT returns from this helper only. The calling test goes on with its next
    // conversation, so one broken script does not hide the problems of the others.
    ASSERT_TRUE(p->GetDialogueSound()) << p->ToString() << " has no talk sound";
    EXPECT_TRUE(sounds.insert(p->GetDialogueSound().Name()).second) << p->ToString() << " shares a talk sound";
  }

  const DialogueParseResult parsed = ParseDialogueScript(script.text, script.name, script.file);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  std::set<const ScriptParticipant*> speaking;
  for (const DialogueNode& node : parsed.script->nodes) {
    for (const DialogueStep& s : node.steps) {
      const std::string where = script.name + ":" + std::to_string(s.line);
      if (s.kind == DialogueStep::Kind::LINE) {
        // The separators come from the scene's ScriptDialogue, so a line is split by the settings
        // of the scene that plays it.
        const LineParts parts = LineParts::Split(s.text, sd->FRAME_PRE, sd->FRAME_POST, sd->META_SEP);
        EXPECT_TRUE(parts.wellFormed) << where;
        const ScriptParticipant* who = nullptr;
        // The speaker matches when the participant's ToString contains the written name, and the
        // first match in list order is taken. Names that contain one another therefore depend on
        // the order of the participants.
        for (const ScriptParticipant* p : speakers)
          if (!who && p->ToString().find(parts.speaker) != std::string::npos) who = p;
        ASSERT_NE(who, nullptr) << where << ": nobody in the scene is called '" << parts.speaker << "'";
        speaking.insert(who);
        // The frame is optional in LineParts and has to be present before it is read below.
        // Accepted values run from -1 to one less than the number of portraits: with three frames,
        // -1, 0, 1 and 2 pass and 3 fails.
        ASSERT_TRUE(parts.frame) << where;
        EXPECT_TRUE(*parts.frame >= -1 && *parts.frame < static_cast<int>(who->frames.size())) << where;
        EXPECT_FALSE(parts.text.empty()) << where;
      } else if (s.kind == DialogueStep::Kind::JUMP) {
        EXPECT_NE(parsed.script->FindNode(s.text), nullptr) << where << ": no node '" << s.text << "'";
      } else if (s.kind == DialogueStep::Kind::COMMAND) {
        EXPECT_EQ(CheckCommand(s, runner, *commands), "") << where;
      }
    }
    // Only the last step decides. A jump in the middle of a node does not make up for a node that
    // ends on a spoken line. Besides a jump, the commands end and prologue count as a way out.
    const DialogueStep& last = node.steps.back();
    EXPECT_TRUE(last.kind == DialogueStep::Kind::JUMP ||
                (last.kind == DialogueStep::Kind::COMMAND && (last.text == "end" || last.text == "prologue")))
        << script.name << ": node '" << node.name << "' neither ends the scene nor jumps on";
  }
  // Counts the participants who actually have a line, not those who are merely present in the
  // scene.
  EXPECT_GE(speaking.size(), 2u) << "a conversation needs two speakers";
}

class ShippedDialogues : public LevelTest {};

TEST_F(ShippedDialogues, EveryConversationFitsTheSceneThatPlaysIt) {
  const std::vector<Conversation> conversations = ShippedConversations();
  ASSERT_FALSE(conversations.empty());
  for (const Conversation& c : conversations) {
    // Puts the scene's name into each failure of this pass, including those raised inside
    // ExpectFits.
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(c.script) << "a dialogue step without a script";
    // Each conversation gets a freshly loaded scene, so entity and component pointers from the
    // previous pass are dead and are looked up again below.
    World::Reset();
    const SceneLoadResult loaded = World::Get().LoadScene(c.scene);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    Entity* dialogue = Entity::Find("Dialogue");
    ASSERT_NE(dialogue, nullptr);
    const DialogueRunner* runner = dialogue->GetComponent<DialogueRunner>();
    const ScriptDialogue* sd = dialogue->GetComponent<ScriptDialogue>();
    const ScriptCommands* cmd = dialogue->GetComponent<ScriptCommands>();
    ASSERT_TRUE(runner && sd && cmd);
    // Started on its own (not from the story), the scene plays the story's script.
    if (c.storyStep) {
      ASSERT_EQ(runner->scripts.size(), 1u);
      EXPECT_EQ(runner->scripts[0].Name(), c.script.Name());
    }

    ExpectFits(*c.script, *runner, *sd, *cmd);
  }
}

// The tutorial's lines are plain strings of its scene: a key that is misspelt, a lesson whose answer is
// followed by another lesson's key, or a last line that does not end the step would leave a player stuck in
// a paused game.
TEST_F(ShippedDialogues, TheTutorialTeachesWithEveryActionKeyAndEndsTheStep) {
  World::Reset();
  const SceneLoadResult loaded = World::Get().LoadScene(SceneGraph::JUNGLE_TUTORIAL_SCENE);
  ASSERT_TRUE(loaded.ok) << loaded.error;
  const Tutorial* tut = World::Get().FindComponent<Tutorial>();
  ASSERT_NE(tut, nullptr);
  EXPECT_NE(World::Get().FindComponent<TutorialTrigger>(), nullptr);
  const InputManager* input = tut->GetComponent<InputManager>();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->allowPausedInput) << "the lessons are answered while the game is paused";
  EXPECT_NE(tut->GetComponent<Transition>(), nullptr);
  ASSERT_TRUE(tut->boxRoot);
  // This first label is where the lines are expected to go, so it has to be the line's own and
  // start empty. A caption placed before it in the box would be picked here and fail the check.
  const UiText* box = tut->boxRoot->GetComponentInChildren<UiText>(true);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->text.empty()) << "the lines go to the box's first label, which must be the line's own";

  // Lessons answered by the player need their words on screen; the keys that hide the box need none.
  const std::map<std::string, bool, std::less<>> keys = {
      {"showpickup", true}, {"showborvak", true}, {"showtimer", true}, {"showwave", true}, {"doswipe", true},
      {"dotap", true},      {"domultitap", true}, {"dopickup", false}, {"dowave", false}, {"end", false}};
  const std::set<std::string, std::less<>> lessons = {"doswipe", "dotap", "domultitap", "dopickup", "dowave"};
  std::set<std::string, std::less<>> used;
  std::string_view previous;
  ASSERT_FALSE(tut->dialogue.empty());
  for (std::size_t i = 0; i < tut->dialogue.size(); ++i) {
    const std::string& line = tut->dialogue[i];
    // Splits at the first separator. With '#', "Swipe now#doswipe" gives the text "Swipe now" and
    // the key "doswipe". Without a separator, at is npos, so the text is the whole line and the
    // key is empty.
    const std::size_t at = line.find(tut->SEP_CHAR);
    const std::string_view text = std::string_view(line).substr(0, at);
    const std::string_view key = at == std::string::npos ? std::string_view() : std::string_view(line).substr(at + 1);
    SCOPED_TRACE("line " + std::to_string(i) + ": " + line);
    if (!key.empty()) {
      const auto k = keys.find(key);
      ASSERT_NE(k, keys.end()) << "unknown key";
      used.insert(std::string(key));
      // Works in both directions: a key marked true needs at least two characters of text, and a
      // key marked false must have fewer than two.
      EXPECT_EQ(text.size() >= 2, k->second);
    } else {
      EXPECT_GE(text.size(), 2u);
    }
    // The line after a lesson's answer must bring the conversation back.
    if (lessons.count(previous)) {
      EXPECT_TRUE(key.empty() || key == "showtimer" || key == "showwave" || key == "end");
    }
    // A view into the tutorial's own string. It stays valid for the next pass because the loop
    // does not change the dialogue.
    previous = key;
  }
  // Unknown keys have already stopped the test, so used can only hold keys from the map, and equal
  // sizes mean that none was left out.
  EXPECT_EQ(used.size(), keys.size()) << "every action key is taught";
  EXPECT_EQ(previous, "end");
  for (const std::string& banter : tut->waveBanter) EXPECT_EQ(banter.find(tut->SEP_CHAR), std::string::npos) << banter;
}

// The hub's own conversations (Mech's in turn, the costume rail's introduction, the reset) play in the
// workshop too, on the same dialogue entity.
TEST_F(ShippedDialogues, EveryConversationOfTheHubFitsTheWorkshop) {
  World::Reset();
  const SceneLoadResult loaded = World::Get().LoadScene(SceneGraph::WORKSHOP_SCENE);
  ASSERT_TRUE(loaded.ok) << loaded.error;
  std::vector<AssetRef<TextAsset>> scripts;
  std::vector<MechTap*> mech;
  std::vector<CostumeMenu*> menus;
  std::vector<ResetProgress*> resets;
  // The same three vectors are handed to all three entities. The size checks below then ask for
  // exactly one component of each kind among them, whichever entity holds it.
  for (Entity* e : {Entity::Find("Mech"), Entity::Find("Wardrobe"), Entity::Find("Garbage")}) {
    ASSERT_NE(e, nullptr);
    e->GetComponents(mech);
    e->GetComponents(menus);
    e->GetComponents(resets);
  }
  ASSERT_EQ(mech.size(), 1u);
  ASSERT_EQ(menus.size(), 1u);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_GE(mech[0]->mechDialogues.size(), 4u);
  // Mech's conversations are copied first and the two single ones added, so all of them run
  // through the same checks against one loaded workshop.
  scripts = mech[0]->mechDialogues;
  scripts.push_back(menus[0]->costumeDialogue);
  scripts.push_back(resets[0]->resetDialogue);
  Entity* dialogue = Entity::Find("Dialogue");
  ASSERT_NE(dialogue, nullptr);
  const auto* runner = dialogue->GetComponent<DialogueRunner>();
  const auto* sd = dialogue->GetComponent<ScriptDialogue>();
  const auto* cmd = dialogue->GetComponent<ScriptCommands>();
  ASSERT_TRUE(runner && sd && cmd);
  EXPECT_TRUE(cmd->overrideEnding) << "the hub's conversations end in the room, not the story";
  EXPECT_FALSE(sd->startAutomatically) << "the story's talk waits for Mech to be tapped";
  for (const AssetRef<TextAsset>& script : scripts) {
    ASSERT_TRUE(script);
    SCOPED_TRACE(script.Name());
    ExpectFits(*script, *runner, *sd, *cmd);
  }
  // Searches the raw script text, since ExpectFits only proves that the commands present are
  // valid, not that this one is there. Spacing and capitals must match exactly.
  const std::string reset = resets[0]->resetDialogue->text;
  EXPECT_NE(reset.find(">> RESET_PROGRESS"), std::string::npos);
}

}  // namespace
}  // namespace borvak::level_test

