// The dialogue-script reader on any text: it answers with a script or a message naming the file and line,
// never crashes, and what it accepts can be walked without stepping outside a node.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dialogue/dialogue_script.h"

namespace {

void Check(const borvak::DialogueScript& script) {
  if (script.nodes.empty()) std::abort();
  for (const borvak::DialogueNode& node : script.nodes) {
    if (node.name.empty() || node.steps.empty()) std::abort();
    const int steps = static_cast<int>(node.steps.size());
    for (const borvak::DialogueStep& s : node.steps) {
      switch (s.kind) {
        case borvak::DialogueStep::Kind::GOTO:
          if (s.target < 0 || s.target > steps) std::abort();
          break;
        case borvak::DialogueStep::Kind::OPTIONS: {
          if (s.target < 0 || s.target >= static_cast<int>(node.optionSets.size())) std::abort();
          const borvak::DialogueOptionSet& set = node.optionSets[static_cast<std::size_t>(s.target)];
          if (set.texts.empty() || set.texts.size() > borvak::DialogueScript::MAX_OPTIONS) std::abort();
          if (set.branches.size() != set.texts.size() || set.lines.size() != set.texts.size()) std::abort();
          for (int b : set.branches)
            if (b < 0 || b >= steps) std::abort();
          break;
        }
        case borvak::DialogueStep::Kind::JUMP:
        case borvak::DialogueStep::Kind::COMMAND:
          if (s.text.empty()) std::abort();
          break;
        case borvak::DialogueStep::Kind::LINE:
          break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const borvak::DialogueParseResult r = borvak::ParseDialogueScript(text, "fuzz", "fuzz.txt");
  if (r.ok != (r.script != nullptr) || r.ok != r.error.empty()) std::abort();
  if (!r.ok && r.error.rfind("fuzz.txt", 0) != 0) std::abort();  // every message names the file first
  if (r.ok) Check(*r.script);
  return 0;
}
