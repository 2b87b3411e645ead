/*
 * Checks the way of a script line from text to screen: it is split into speaker, frame and words,
 * matched to a participant, revealed letter by letter and left by a tap, with option buttons where
 * the script branches. The splitting and revealing helpers are tested alone with plain strings;
 * the other tests build speakers, open the dialogue, load a script, start it and then step through
 * frames, taps and choices. Two more parts are covered at the end: the story replacing the scene's
 * script, and paragraphs that appear by themselves without taps.
 */
#include "dialogue/script_dialogue.h"

#include "dialogue/appearing_text.h"
#include "dialogue/line_parts.h"
#include "dialogue/reveal_text.h"
#include "core/time_manager.h"
#include "dialogue_fixture.h"
#include "platform/text_asset.h"
#include "platform/time.h"
#include "scenes/scene_graph.h"

namespace borvak::dialogue_test {
namespace {

// ---- splitting a line ---------------------------------------------------------------------------------

struct SplitCase {
  const char* line;
  const char* speaker;
  // Empty when no frame could be read, which differs from -1: a missing frame leaves the portrait
  // as it is, while -1 hides it.
  std::optional<int> frame;
  const char* text;
  // True only when the line has both the frame marks and the separator; an unreadable number
  // between the marks does not make it false.
  bool wellFormed;
};

class LineSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LineSplit, TakesTheSpeakerTheFrameAndTheText) {
  const SplitCase& c = GetParam();
  const LineParts p = LineParts::Split(c.line, '(', ')', ':');
  EXPECT_EQ(p.speaker, c.speaker);
  EXPECT_EQ(p.frame, c.frame);
  EXPECT_EQ(p.text, c.text);
  EXPECT_EQ(p.wellFormed, c.wellFormed);
}

// 99999999999 does not fit in an int, so it counts as no frame while the speaker and text are
// still taken. Without a separator, "Name(1) no colon" still yields its speaker and frame, but the
// text is the whole line. Without frame marks the speaker is the whole untrimmed line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSplit,
    ::testing::Values(SplitCase{"Name(2): Some words.", "Name", 2, "Some words.", true},
                      SplitCase{"Name(-1):  hidden  ", "Name", -1, "hidden", true},
                      SplitCase{"Name( +3 ): padded", "Name", 3, "padded", true},
                      SplitCase{"Name(two): words", "Name", std::nullopt, "words", true},
                      SplitCase{"Name(99999999999): big", "Name", std::nullopt, "big", true},
                      // The key is not trimmed; the text stops at a second separator.
                      SplitCase{" Name (1): one: two", " Name ", 1, "one", true},
                      SplitCase{"(0): nobody named", "", 0, "nobody named", true},
                      SplitCase{"Name(1):", "Name", 1, "", true},
                      // Without a frame mark or a separator the whole line is the text.
                      SplitCase{"Name: no frame", "Name: no frame", std::nullopt, "Name: no frame", false},
                      SplitCase{"  just words  ", "  just words  ", std::nullopt, "just words", false},
                      SplitCase{"Name(1) no colon", "Name", 1, "Name(1) no colon", false}));

TEST(RevealText, HidesTheRestInPlaceAndStepsOverWholeLetters) {
  std::string out = "left over";
  // The output string is replaced, not appended to, so the old "left over" must be gone. Letters
  // still to come stay in the text in a fully transparent colour, which keeps their room in the
  // layout.
  RevealText::Build(out, "HEY", 1);
  EXPECT_EQ(out, "H<color=#00000000>EY</color>");
  // A count past the end is cut to the length of the text, and the hidden part is then empty but
  // its tags remain.
  RevealText::Build(out, "HEY", 9);
  EXPECT_EQ(out, "HEY<color=#00000000></color>");
  // "é" is two bytes: the reveal never cuts it in half.
  const std::string cafe = "CAF\xC3\xA9!";
  // Positions are byte offsets: F is at 2, é takes bytes 3 and 4, and the exclamation mark is at
  // 5. Stepping on from 3 must therefore give 5.
  EXPECT_EQ(RevealText::NextCharacter(cafe, 2), 3u);
  EXPECT_EQ(RevealText::NextCharacter(cafe, 3), 5u);
  std::string upper = "caf\xC3\xA9 ok";
  RevealText::ToUpper(upper);
  // Only the plain ASCII letters change case; the two bytes of é pass through untouched.
  EXPECT_EQ(upper, "CAF\xC3\xA9 OK");
}

// ---- lines --------------------------------------------------------------------------------------------

class ScriptDialogueTest : public DialogueTest {};

// A tap means two things: while letters are still coming it shows the whole line, and once the
// line is complete and its delay has passed it moves on.
TEST_F(ScriptDialogueTest, ATapCompletesTheLineAnotherAfterThePostLineDelayLeavesIt) {
  Speaker ace = MakeSpeaker({"Ace"});
  Open();
  Load("== Start\nAce(0): Hello out there\nAce(1): Second\n");
  Start();
  Frames(2);
  // Revealing: the label holds the hidden rest, the talk sound plays, the prompt waits.
  EXPECT_TRUE(ace.box->ActiveSelf());
  EXPECT_EQ(ace.name->text, "ACE");
  EXPECT_NE(ace.line->text.find("<color=#00000000>"), std::string::npos);
  EXPECT_TRUE(ace.line->text.starts_with("H"));
  EXPECT_TRUE(Talking());
  EXPECT_FALSE(prompt->ActiveSelf());

  // Completing the line also stops the talk sound and brings up the prompt.
  sd->TapFunction();
  Frames(2);
  EXPECT_EQ(ace.line->text, "HELLO OUT THERE");
  EXPECT_FALSE(Talking());
  EXPECT_TRUE(prompt->ActiveSelf());
  // A tap inside the post-line delay is overwritten when the delay ends: the line stays.
  sd->TapFunction();
  Seconds(sd->postLineDelayTime + 0.05);
  EXPECT_TRUE(sd->IsLineComplete());
  EXPECT_EQ(ace.line->text, "HELLO OUT THERE");
  // The delay is over, so this tap counts and the next line starts from its hidden state.
  sd->TapFunction();
  Frames(3);
  EXPECT_FALSE(prompt->ActiveSelf());
  EXPECT_NE(ace.line->text.find("<color=#00000000>"), std::string::npos) << "the second line is revealing";
}

TEST_F(ScriptDialogueTest, LettersTakeScaledTimeAndSpacesNone) {
  Speaker ace = MakeSpeaker({"Ace"});
  Open();
  sd->letterTime = 0.1f;
  Load("== Start\nAce(0): ab   cd\nAce(0):    \n");
  Start();
  // Four letters at 0.1 s each; the three spaces cost nothing.
  Seconds(0.35);
  EXPECT_NE(ace.line->text.find("<color"), std::string::npos);
  Seconds(0.1);
  // By now 0.45 seconds have passed. Were the three spaces charged as well, the line would need
  // 0.7 seconds and still be revealing.
  EXPECT_EQ(ace.line->text, "AB   CD");
  Time::SetTimeScale(0.5f);
  // At half speed a scaled delay lasts twice as long in real time, hence the doubling.
  Seconds(0.05 + sd->postLineDelayTime * 2);
  EXPECT_TRUE(sd->IsLineComplete());
  // The time scale is shared by everything that reads Time, so it is set back before the next line
  // is timed.
  Time::SetTimeScale(1);
  // A line of spaces only is empty, complete at once, and waits for one tap.
  sd->TapFunction();
  Frames(3);
  EXPECT_EQ(ace.line->text, "");
  EXPECT_TRUE(prompt->ActiveSelf());
  Seconds(sd->postLineDelayTime + 0.05);
  sd->TapFunction();
  Frames(3);
  EXPECT_FALSE(runner->IsDialogueRunning());
}

TEST_F(ScriptDialogueTest, TheSpeakerIsTheFirstParticipantWhoseJoinedNamesHoldTheKey) {
  Speaker first = MakeSpeaker({"Mech", "Dog"});
  Speaker second = MakeSpeaker({"Mechanic"});
  Open();
  // The explicit list decides the search order, and here it is the reverse of the order in which
  // the speakers were made.
  sd->participants = {second.p, first.p};
  // The key only has to occur somewhere in a participant's names written together without a gap,
  // which is why "hD" matches across the border of "MechDog". The first participant that matches
  // wins, even if a later one has the exact name.
  Load("== Start\nMech(0): one\nhD(0): two\nMechanic(0): three\n(0): four\nZed(0): five\nMech(0): six\n");
  Start();
  Frames(1);
  EXPECT_EQ(sd->ActiveParticipant(), second.p) << "listed first, and 'Mech' is in 'Mechanic'";
  NextLine();
  EXPECT_EQ(sd->ActiveParticipant(), first.p) << "'hD' only in the joined 'MechDog'";
  NextLine();
  EXPECT_EQ(sd->ActiveParticipant(), second.p);
  NextLine();
  EXPECT_EQ(sd->ActiveParticipant(), second.p) << "an empty key picks the first in the list";
  NextLine();
  // Nobody is called Zed: that line is passed over and the next one shows.
  EXPECT_EQ(sd->ActiveParticipant(), second.p);
  // The speaker is the same as before the tap, so only the text shows that the line for Zed was
  // skipped.
  EXPECT_NE(second.line->text.find("SIX"), std::string::npos) << second.line->text;
  EXPECT_FALSE(first.box->ActiveSelf());
}

TEST_F(ScriptDialogueTest, WithoutAListEveryParticipantOfTheSceneSpeaksInCreationOrder) {
  // "Tob" occurs in "Tobrin", so the speaker made first takes the line although the other bears
  // exactly that name.
  Speaker older = MakeSpeaker({"Tobrin"});
  Speaker newer = MakeSpeaker({"Tob"});
  Open();
  Load("== Start\nTob(0): hi\n");
  Start();
  Frames(1);
  EXPECT_EQ(sd->ActiveParticipant(), older.p);
  sd->HideAll();
  EXPECT_FALSE(older.box->ActiveSelf());
  EXPECT_FALSE(newer.box->ActiveSelf());
}

TEST_F(ScriptDialogueTest, FrameMinusOneHidesThePortraitUntilALineGivesAFrameAgain) {
  // This speaker has two portrait frames, 0 and 1, so the 7 in the script is out of range.
  Speaker ace = MakeSpeaker({"Ace"}, 2);
  Open();
  Load("== Start\nAce(1): a\nAce(-1): b\nAce(x): c\nAce(7): d\nAce(0): e\n");
  Start();
  Frames(1);
  Entity* portrait = ace.portrait->GetEntity();
  EXPECT_TRUE(portrait->ActiveSelf());
  EXPECT_EQ(ace.portrait->sprite.Name(), "Ace1");
  NextLine();
  EXPECT_FALSE(portrait->ActiveSelf());
  NextLine();
  EXPECT_FALSE(portrait->ActiveSelf()) << "a frame that does not parse changes nothing";
  NextLine();
  EXPECT_FALSE(portrait->ActiveSelf()) << "nor one past the last frame";
  NextLine();
  // Only a frame that exists brings the portrait back; the unreadable one and the one out of range
  // left it hidden.
  EXPECT_TRUE(portrait->ActiveSelf());
  EXPECT_EQ(ace.portrait->sprite.Name(), "Ace0");
}

TEST_F(ScriptDialogueTest, ALineWithoutSpeakerMarksIsShownForTheLastSpeakerAndNotedOnce) {
  Speaker ace = MakeSpeaker({"Ace"});
  Open();
  Load("== Start\nAce(2): first\nwords without marks\n* again\n    -> Start\n* stop\n");
  ::testing::internal::CaptureStderr();
  Start();
  Frames(1);
  NextLine();
  EXPECT_EQ(sd->ActiveParticipant(), ace.p);
  EXPECT_EQ(ace.name->text, "ACE");
  // NextLine leaves the new line revealing; this tap completes it so that the full text can be
  // compared.
  sd->TapFunction();
  Frames(2);
  EXPECT_EQ(ace.line->text, "WORDS WITHOUT MARKS");
  NextLine();
  sd->SetOption(0);
  Frames(3);
  NextLine();
  NextLine();
  sd->SetOption(1);
  Frames(3);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(runner->IsDialogueRunning());
  // Needed before the next check: with no note at all, find and rfind would both return npos and
  // count as equal.
  EXPECT_NE(log.find("talk:3:"), std::string::npos) << log;
  EXPECT_EQ(log.find("talk:3:"), log.rfind("talk:3:")) << "noted once however often it runs:\n" << log;
}

// ---- options ------------------------------------------------------------------------------------------

TEST_F(ScriptDialogueTest, UpToThreeOptionsUseTheSmallSetFourOrFiveTheLargeOne) {
  MakeSpeaker({"Ace"});
  Open();
  // The command between the two groups keeps them apart; without it they would be one offer of
  // seven options.
  Load("== Start\n* one\n* two\n* three\n>> between\n* a\n* b\n* c\n* d\n");
  Start();
  Frames(1);
  EXPECT_TRUE(sd->IsChoicePending());
  EXPECT_EQ(Label(sd->optionButtons_3[2]), "THREE");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(sd->optionButtons_3[static_cast<std::size_t>(i)]));
  for (const auto& b : sd->optionButtons_5) EXPECT_FALSE(Shown(b));
  // Choosing from the first group hides the small set, and the second group then fills four of the
  // five large buttons.
  sd->SetOption(2);
  Frames(6);
  for (const auto& b : sd->optionButtons_3) EXPECT_FALSE(Shown(b));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shown(sd->optionButtons_5[static_cast<std::size_t>(i)]));
  EXPECT_FALSE(Shown(sd->optionButtons_5[4]));
  EXPECT_EQ(Label(sd->optionButtons_5[3]), "D");
  // HideAll leaves the large set on screen.
  sd->HideAll();
  EXPECT_TRUE(Shown(sd->optionButtons_5[0]));
}

TEST_F(ScriptDialogueTest, TapsWhileOptionsShowAndChoicesDuringAPauseAreIgnored) {
  Speaker ace = MakeSpeaker({"Ace"});
  Entity* clock = Make("TimeManager");
  TimeManager* tm = clock->AddComponent<TimeManager>();
  Open();
  Load("== Start\nAce(0): pick\n* left\n    Ace(0): went left\n* right\n    Ace(0): went right\n");
  Start();
  Frames(1);
  // Leaves the spoken line, after which the options are on offer.
  NextLine();
  ASSERT_TRUE(sd->IsChoicePending());
  sd->TapFunction();
  Frames(2);
  EXPECT_TRUE(sd->IsChoicePending());
  tm->PauseGame();
  sd->SetOption(1);
  Frames(2);
  EXPECT_TRUE(sd->IsChoicePending());
  EXPECT_TRUE(Shown(sd->optionButtons_3[1]));
  // The choice made during the pause is dropped, not stored: the offer is still open after the
  // game resumes.
  tm->ResumeGame();
  sd->SetOption(5);  // no such option: the offer stands
  Frames(2);
  EXPECT_TRUE(sd->IsChoicePending());
  sd->SetOption(1);
  Frames(3);
  EXPECT_FALSE(sd->IsChoicePending());
  // The chosen branch has begun to reveal its line; the tap completes it for the comparison.
  sd->TapFunction();
  Frames(2);
  EXPECT_EQ(ace.line->text, "WENT RIGHT");
}

// ---- the story's script ------------------------------------------------------------------------------

TEST_F(ScriptDialogueTest, TheStoryHandsItsStepsScriptToTheDialogueInPlaceOfTheScenesOwn) {
  MakeSpeaker({"Ace"});
  Open();
  Load("== Start\nAce(0): the scene's own\n");
  auto story = std::make_shared<TextAsset>(TextAsset{"story_step", "story_step.txt", "== Start\nAce(0): the story's\n"});
  Entity* flow = Make("SceneGraph");
  // The entity is inactive while the graph is built, so the graph does not become active before
  // its story is filled in.
  flow->SetActive(false);
  auto* graph = flow->AddComponent<SceneGraph>();
  SceneGraph::StoryElement talk;
  talk.mode = SceneGraph::StoryMode::DIALOGUE;
  talk.dialogue = AssetRef<TextAsset>("story_step", story);
  // Step 0 carries no script and step 1 carries one, which covers both cases below.
  graph->story = {SceneGraph::StoryElement{}, talk};
  flow->SetActive(true);

  // A step without a script leaves the scene's own alone.
  graph->set_progression(0);
  graph->SetDialogueText();
  ASSERT_EQ(runner->LoadedScripts().size(), 1u);
  EXPECT_EQ(runner->LoadedScripts()[0]->name, "talk");
  graph->set_progression(1);
  graph->SetDialogueText();
  // The count stays at one: the step's script replaces the loaded one and is not added to it.
  ASSERT_EQ(runner->LoadedScripts().size(), 1u);
  EXPECT_EQ(runner->LoadedScripts()[0]->name, "story_step");
}

// ---- appearing text -----------------------------------------------------------------------------------

TEST_F(ScriptDialogueTest, AppearingTextStacksParagraphsAndRevealsInRealTimeWhileTimeIsSlowed) {
  Entity* e = Make("Story");
  // Kept inactive until the fields are set, because the pause before the first paragraph starts
  // running on activation.
  e->SetActive(false);
  UiText* label = e->AddComponent<UiText>();
  AppearingText* text = e->AddComponent<AppearingText>();
  text->lines = {"ab", "c d "};
  text->timeBeforeFirst = 0.1f;
  text->timeBtwnLines = 0.1f;
  text->letterTime = 0.05f;
  Time::SetTimeScale(0.5f);
  e->SetActive(true);
  // The pauses are scaled: the first paragraph starts after 0.2 s of real time.
  Seconds(0.18);
  EXPECT_EQ(label->text, "");
  // At 0.22 seconds the first paragraph has been laid out, but none of its letters is visible yet.
  Seconds(0.04);
  EXPECT_EQ(label->text, "<color=#00000000>AB</color>");
  // Two letters at 0.05 s of real time each, however slow the game runs.
  Seconds(0.1);
  // At 0.32 seconds both letters are out and the colour tags are gone. On scaled time they would
  // need 0.2 seconds and still be revealing.
  EXPECT_EQ(label->text, "AB");
  // The index already points to the next paragraph while the pause before it runs.
  EXPECT_EQ(text->CurrentLine(), 1);
  // Covers the second pause, 0.2 seconds of real time at half speed, and the letters of "c d ".
  // Paragraphs are joined by a blank line.
  Seconds(0.4);
  EXPECT_EQ(label->text, "AB\n\nC D ") << "a paragraph ending in a space is still shown whole";
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace borvak::dialogue_test
