/*
 * Checks that dialogue text is parsed into nodes of steps whose targets lead where the indentation
 * says, and that malformed text is refused with a message naming the place. Good scripts go
 * through Parse and then Walk, which follows the step targets and flattens the route into one
 * string to compare. Bad scripts sit in a table, each row run through the same parameterised test
 * body.
 */
#include "platform/dialogue/dialogue_script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace borvak {
namespace {

using Kind = DialogueStep::Kind;

// The file name given here is the prefix the error tests look for, so the two must change
// together.
DialogueParseResult Parse(const std::string& text) { return ParseDialogueScript(text, "talk", "talk.txt"); }

// Walks a node the way the runner does, always taking option `pick`, and writes down what it meets.
std::string Walk(const DialogueScript& script, const std::string& start, int pick) {
  std::string out;
  const DialogueNode* node = script.FindNode(start);
  // The walk ends when a jump finds no node or the index runs past the last step. The guard caps
  // it at 100 steps, so targets that form a loop give a wrong string and not a hang.
  for (std::size_t at = 0, guard = 0; node && at < node->steps.size() && guard < 100; ++guard) {
    const DialogueStep& s = node->steps[at];
    switch (s.kind) {
      case Kind::LINE: out += "[" + s.text + "]"; ++at; break;
      case Kind::COMMAND: out += "<" + s.text + (s.arg.empty() ? "" : " " + s.arg) + ">"; ++at; break;
      // Writes nothing, so rejoining after a branch shows in the result just by which step comes
      // next.
      case Kind::GOTO: at = static_cast<std::size_t>(s.target); break;
      case Kind::JUMP: out += "->" + s.text; node = script.FindNode(s.text); at = 0; break;
      case Kind::OPTIONS: {
        // For options the target indexes the node's option sets, while the chosen branch is again
        // a step index in the same node. The same pick is used at nested sets too, so it must be
        // in range for each set on the route.
        const DialogueOptionSet& set = node->optionSets[static_cast<std::size_t>(s.target)];
        out += "{" + std::to_string(set.texts.size()) + "}";
        at = static_cast<std::size_t>(set.branches[static_cast<std::size_t>(pick)]);
        break;
      }
    }
  }
  return out;
}

// Begins with a UTF-8 byte order mark and mixes CRLF with LF endings. The two headers show the
// closing equals signs to be optional.
const char* const SCENE =
    "\xEF\xBB\xBF# a comment\r\n"
    "== Start\r\n"
    ">> play theme,1.5\n"
    "Ace(0): Which way?\n"
    "\n"
    "* Left.\n"
    "    Ace(1): Left it is.\n"
    "    -> Other\n"
    "\n"
    "* Right.\n"
    "    Ace(2): Right, then.\n"
    "    * Really?\n"
    "        Ace(3): Really.\n"
    "    * No.\n"
    "* Stay.\n"
    "Ace(0): Onwards.\n"
    ">> end\n"
    "\n"
    "== Other ==\n"
    "  Mech(0): Over here.\n";

TEST(DialogueScript, OptionsBranchRejoinAndJumpAsWritten) {
  const DialogueParseResult r = Parse(SCENE);
  // A failed parse leaves the script null, so the test must stop here before dereferencing it.
  ASSERT_TRUE(r.ok) << r.error;
  const DialogueScript& s = *r.script;
  ASSERT_EQ(s.nodes.size(), 2u);
  EXPECT_EQ(s.nodes[1].name, "Other");
  const DialogueOptionSet& set = s.nodes[0].optionSets[0];
  EXPECT_EQ(set.texts, (std::vector<std::string>{"Left.", "Right.", "Stay."}));
  EXPECT_EQ(set.lines, (std::vector<int>{6, 10, 15}));
  // Blank lines between options keep them in one set; the first option jumps, the others rejoin.
  EXPECT_EQ(Walk(s, "Start", 0), "<play theme,1.5>[Ace(0): Which way?]{3}[Ace(1): Left it is.]->Other[Mech(0): Over here.]");
  // The second option's own set (its second option is empty) rejoins the outer node too.
  EXPECT_EQ(Walk(s, "Start", 1), "<play theme,1.5>[Ace(0): Which way?]{3}[Ace(2): Right, then.]{2}[Ace(0): Onwards.]<end>");
  EXPECT_EQ(Walk(s, "Start", 2), "<play theme,1.5>[Ace(0): Which way?]{3}[Ace(0): Onwards.]<end>");
}

TEST(DialogueScript, FiveOptionsMakeOneSetAndABranchMayBeEmpty) {
  // Five is the largest set accepted; the error table below has the same script with a sixth
  // option.
  const DialogueParseResult r = Parse("== A\n* 1\n* 2\n* 3\n* 4\n    x(0): four\n* 5\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.script->nodes[0].optionSets.size(), 1u);
  EXPECT_EQ(r.script->nodes[0].optionSets[0].texts.size(), 5u);
  // The pick counts from zero, so 3 takes the option labelled 4, the one with a line under it.
  EXPECT_EQ(Walk(*r.script, "A", 3), "{5}[x(0): four]");
  EXPECT_EQ(Walk(*r.script, "A", 4), "{5}");
}

struct BadScript {
  const char* what;
  const char* text;
  // Zero means the fault belongs to the whole text and the message carries no line number.
  int line;
  const char* says;
};

class DialogueScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(DialogueScriptErrors, NameTheFileTheLineAndWhatWasExpected) {
  const BadScript& c = GetParam();
  const DialogueParseResult r = Parse(c.text);
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.script, nullptr);
  EXPECT_EQ(r.line, c.line);
  const std::string where = c.line ? "talk.txt:" + std::to_string(c.line) + ": " : "talk.txt: ";
  EXPECT_EQ(r.error.rfind(where, 0), 0u) << r.error;
  EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueScriptErrors,
    ::testing::Values(
        BadScript{"empty", "", 0, "no node"},
        BadScript{"only comments", "# nothing\n\n", 0, "no node"},
        BadScript{"line before a node", "Ace(0): hi\n== A\n", 1, "before the first node"},
        BadScript{"command before a node", ">> end\n", 1, "before the first node"},
        BadScript{"tab", "== A\n\tAce(0): hi\n", 2, "tab"},
        BadScript{"indented header", "== A\nx(0): a\n  == B\n", 3, "indented node header"},
        BadScript{"header of two words", "== Two words\n", 1, "one word"},
        BadScript{"empty node", "== A\n== B\nx(0): b\n", 1, "'A' is empty"},
        BadScript{"node twice", "== A\nx(0): a\n== A\nx(0): b\n", 3, "first is on line 1"},
        BadScript{"six options", "== A\n* 1\n* 2\n* 3\n* 4\n* 5\n* 6\n", 7, "at most five"},
        BadScript{"option without text", "== A\n*   \n", 2, "without text"},
        BadScript{"command of two words", "== A\n>> play a b\n", 2, "at most one"},
        BadScript{"command without name", "== A\n>>\n", 2, "command name"},
        BadScript{"jump of two words", "== A\n-> B C\n", 2, "one node name"},
        BadScript{"jump to nothing", "== A\n->\n", 2, "one node name"},
        BadScript{"step after a jump", "== A\n-> B\nx(0): never\n== B\nx(0): b\n", 3, "jump on line 2"},
        BadScript{"indent without an option", "== A\nx(0): a\n  x(0): b\n", 3, "indented more"},
        BadScript{"indent matching no block", "== A\n* 1\n    x(0): a\n  x(0): b\n", 4, "matches no block"},
        BadScript{"dedent below the node", "== A\n  x(0): a\nx(0): b\n", 3, "indented less"}),
    [](const ::testing::TestParamInfo<BadScript>& info) {
      std::string name;
      // GoogleTest accepts only letters, digits and underscores here, so "node twice" becomes
      // "node_twice". Names must also be unique, so two rows may not differ in punctuation alone.
      // The cast is needed because isalnum is undefined for negative char values.
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

}  // namespace
}  // namespace borvak
