#pragma once
// A dialogue script as the runtime runs it (docs/dialogue-format.md): named nodes, each a flat list of
// steps. An option set is one step that names where each option's branch starts; a branch ends in a step
// that goes on after the whole set (or in a jump), so running a node is walking one list with a cursor.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace borvak {

struct DialogueStep {
  enum class Kind : std::uint8_t {
    LINE,     // text: the line as written, "Speaker(frame): text"
    OPTIONS,  // target: the option set in the node's optionSets
    COMMAND,  // text: the command's name; arg: its one argument word, possibly empty
    JUMP,     // text: the node to go on with
    GOTO,     // target: the step to go on with (the end of an option branch)
  };
  Kind kind = Kind::LINE;
  int line = 0;  // in the script file, from 1
  std::string text;
  std::string arg;
  int target = -1;
};

struct DialogueOptionSet {
  std::vector<std::string> texts;  // in the order written
  std::vector<int> lines;          // the file line of each option
  std::vector<int> branches;       // the step each option's branch starts at
};

struct DialogueNode {
  std::string name;
  int line = 0;
  std::vector<DialogueStep> steps;
  std::vector<DialogueOptionSet> optionSets;
};

struct DialogueScript {
  static constexpr std::size_t MAX_OPTIONS = 5;

  std::string name;  // the asset's name, for the trace
  std::string file;  // the file it was read from, for messages
  std::vector<DialogueNode> nodes;

  const DialogueNode* FindNode(std::string_view nodeName) const;
};

struct DialogueParseResult {
  bool ok = false;
  std::string error;  // "FILE:LINE: what was found, and what was expected"
  int line = 0;       // the line the error is on (0 for the whole file)
  std::shared_ptr<const DialogueScript> script;
};

// Reads a script. `file` names it in messages; `name` is what the trace calls it.
DialogueParseResult ParseDialogueScript(std::string_view text, std::string_view name, std::string_view file);

}  // namespace borvak
