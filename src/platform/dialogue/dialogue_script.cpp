/*
 * Turns script text into nodes whose steps form one flat list, so that running them needs an index
 * and no nesting. ReadEntries classifies the lines and checks the form of each; ReadNodes then
 * gives each header its body, with ReadBlock and ReadOptionSet calling each other for indented
 * branches and sharing one position in the entry list. Both passes stop at the first error, which
 * Run returns with its line in place of a script. Entries only view the caller's text, while the
 * finished script owns copies.
 */
#include "platform/dialogue/dialogue_script.h"

#include <algorithm>

namespace borvak {

// Names are compared exactly, including case. Null when there is no such node.
const DialogueNode* DialogueScript::FindNode(std::string_view nodeName) const {
  for (const DialogueNode& n : nodes)
    if (n.name == nodeName) return &n;
  return nullptr;
}

namespace {

// The parser works in two passes: the text becomes a list of entries (one a meaningful line, with its
// indentation), then blocks are read from that list by indentation. Only the second pass nests.
struct Entry {
  enum class Kind { HEADER, LINE, OPTION, COMMAND, JUMP };
  Kind kind = Kind::LINE;
  // Counted in spaces; tabs are refused before an entry is made.
  int indent = 0;
  int line = 0;
  std::string_view text;  // HEADER: the name; LINE: the line; OPTION: its text; COMMAND: its name; JUMP: target
  std::string_view arg;
};

// The line feed is missing because lines are already split at it. The carriage return is here so
// that files with two-character line ends lose it in Trim.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The test for empty is needed because all_of is true for an empty range.
bool IsName(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsNameChar); }

// Splits at runs of white space; returns the number of words, filling at most `max` of them.
std::size_t Words(std::string_view s, std::string_view* out, std::size_t max) {
  std::size_t n = 0;
  while (true) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    if (s.empty()) return n;
    std::size_t end = 0;
    while (end < s.size() && !IsSpace(s[end])) ++end;
    // Counting goes on after `out` is full, so a caller can tell too many words from just enough:
    // three words with room for two return 3 and store the first two.
    if (n < max) out[n] = s.substr(0, end);
    ++n;
    s.remove_prefix(end);
  }
}

class Parser {
 public:
  // The text and file name are kept as views and must outlive the parser; the script gets its own
  // copies of the names.
  Parser(std::string_view text, std::string_view name, std::string_view file) : _text(text), _file(file) {
    _script = std::make_shared<DialogueScript>();
    _script->name = std::string(name);
    _script->file = std::string(file);
  }

  DialogueParseResult Run() {
    DialogueParseResult r;
    if (ReadEntries() && ReadNodes() && _script->nodes.empty())
      Fail(0, "the script has no node; expected a node header such as '== Start' followed by its lines");
    r.ok = _error.empty();
    r.error = _error;
    r.line = _errorLine;
    if (r.ok) r.script = std::move(_script);
    return r;
  }

 private:
  bool Fail(int line, std::string_view what) {
    if (!_error.empty()) return false;
    _error = _file;
    if (line > 0) _error += ":" + std::to_string(line);
    _error += ": ";
    _error += what;
    _errorLine = line;
    return false;
  }

  bool ReadEntries() {
    std::string_view rest = _text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark some editors write
    // Blank and comment lines are counted too, so the numbers match those an editor shows.
    for (int number = 1; !rest.empty(); ++number) {
      const std::size_t nl = rest.find('\n');
      // On a last line without a line feed `nl` is npos, and substr then takes all that is left.
      const std::string_view raw = rest.substr(0, nl);
      rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
      int indent = 0;
      std::size_t i = 0;
      // This runs before blank lines and comments are skipped, so a leading tab is an error on
      // those as well.
      for (; i < raw.size() && (raw[i] == ' ' || raw[i] == '\t'); ++i) {
        if (raw[i] == '\t')
          return Fail(number, "a tab in the indentation; indent with spaces (editors disagree on how wide a tab is)");
        ++indent;
      }
      const std::string_view content = Trim(raw.substr(i));
      // A '#' starts a comment only as the first character after the indentation; later in a line
      // it is ordinary text.
      if (content.empty() || content.front() == '#') continue;
      if (!ReadEntry(content, indent, number)) return false;
    }
    return true;
  }

  // The first characters decide the kind, and whatever matches no marker is a spoken line. A
  // single '=' or '>' at the start is therefore just text.
  bool ReadEntry(std::string_view content, int indent, int number) {
    Entry e;
    e.indent = indent;
    e.line = number;
    if (content.starts_with("==")) {
      if (indent != 0) return Fail(number, "an indented node header; expected '== Name' at the start of its line");
      std::string_view name = content.substr(2);
      while (!name.empty() && (name.back() == '=' || IsSpace(name.back()))) name.remove_suffix(1);  // "== Name =="
      name = Trim(name);
      if (!IsName(name))
        return Fail(number, "the node header names '" + std::string(name) +
                                "'; expected one word of letters, digits and '_', as in '== Start'");
      e.kind = Entry::Kind::HEADER;
      e.text = name;
    } else if (content.starts_with("->")) {
      // Room for two words although only one is allowed: the count is what shows a surplus. The
      // marker is cut off first, so "->Start" works without a space.
      std::string_view w[2];
      const std::size_t n = Words(content.substr(2), w, 2);
      if (n != 1 || !IsName(w[0]))
        return Fail(number, "expected one node name after '->', as in '-> Start'");
      e.kind = Entry::Kind::JUMP;
      e.text = w[0];
    } else if (content.starts_with(">>")) {
      std::string_view w[2];
      const std::size_t n = Words(content.substr(2), w, 2);
      if (n == 0) return Fail(number, "expected a command name after '>>', as in '>> play music'");
      // For ">> play a b" the count is 3, and the message speaks of 2 argument words.
      if (n > 2)
        return Fail(number, "the command '" + std::string(w[0]) + "' has " + std::to_string(n - 1) +
                                " argument words; expected at most one (join values with ',', as in '>> play song,1.5')");
      e.kind = Entry::Kind::COMMAND;
      e.text = w[0];
      if (n == 2) e.arg = w[1];
    } else if (content.front() == '*') {
      e.kind = Entry::Kind::OPTION;
      e.text = Trim(content.substr(1));
      if (e.text.empty()) return Fail(number, "an option without text; expected '* what the player can choose'");
    } else {
      e.kind = Entry::Kind::LINE;
      e.text = content;
    }
    // ReadNodes takes the first entry for a header without looking, and this check is what makes
    // that true.
    if (_entries.empty() && e.kind != Entry::Kind::HEADER)
      return Fail(number, "a line before the first node; expected a node header such as '== Start' first");
    _entries.push_back(e);
    return true;
  }

  bool ReadNodes() {
    std::size_t pos = 0;
    while (pos < _entries.size()) {
      const Entry& h = _entries[pos++];  // always a header: the first entry is, and every node stops at one
      // Duplicates are looked for before the node is added, so it cannot match itself.
      for (const DialogueNode& other : _script->nodes)
        if (other.name == h.text)
          return Fail(h.line, "the node '" + std::string(h.text) + "' is defined twice; the first is on line " +
                                  std::to_string(other.line));
      // This reference stays good while the body is read, because the node list grows only at the
      // next header.
      DialogueNode& node = _script->nodes.emplace_back();
      node.name = std::string(h.text);
      node.line = h.line;
      if (pos == _entries.size() || _entries[pos].kind == Entry::Kind::HEADER)
        return Fail(h.line, "the node '" + node.name + "' is empty; expected its lines below the header");
      // The first line sets the indentation for the whole body, and zero is allowed.
      const int bodyIndent = _entries[pos].indent;
      if (!ReadBlock(node, pos, bodyIndent)) return false;
      // ReadBlock also stops at a line indented less. With a body at 4 spaces, a line at 2 belongs
      // to no block and ends up here.
      if (pos < _entries.size() && _entries[pos].kind != Entry::Kind::HEADER)
        return Fail(_entries[pos].line, "this line is indented less than the node's first line; expected " +
                                            std::to_string(bodyIndent) + " spaces");
    }
    return true;
  }

  // Reads the steps at exactly `indent` from `pos` until a line indented less, a node header or the end.
  bool ReadBlock(DialogueNode& node, std::size_t& pos, int indent) {
    // Zero means no jump yet, which is unambiguous because line numbers start at 1.
    int jumpLine = 0;
    while (pos < _entries.size()) {
      const Entry& e = _entries[pos];
      if (e.kind == Entry::Kind::HEADER || e.indent < indent) return true;
      // The lines below an option are consumed by ReadOptionSet, so a deeper line met here belongs
      // to no option.
      if (e.indent > indent)
        return Fail(e.line, "this line is indented more than the one before it; only an option's own lines are "
                            "indented, below its '* ...'");
      if (jumpLine)
        return Fail(e.line, "nothing after the jump on line " + std::to_string(jumpLine) +
                                " runs; expected the jump to end its block");
      switch (e.kind) {
        case Entry::Kind::LINE:
          // The target of -1 is a filler: lines, commands and jumps do not use it.
          node.steps.push_back({DialogueStep::Kind::LINE, e.line, std::string(e.text), {}, -1});
          ++pos;
          break;
        case Entry::Kind::COMMAND:
          node.steps.push_back({DialogueStep::Kind::COMMAND, e.line, std::string(e.text), std::string(e.arg), -1});
          ++pos;
          break;
        case Entry::Kind::JUMP:
          node.steps.push_back({DialogueStep::Kind::JUMP, e.line, std::string(e.text), {}, -1});
          jumpLine = e.line;
          ++pos;
          break;
        case Entry::Kind::OPTION:
          // This moves `pos` past the whole set, including the branches.
          if (!ReadOptionSet(node, pos, indent)) return false;
          break;
        case Entry::Kind::HEADER: return true;
      }
    }
    return true;
  }

  // Lays the branches one after another behind the OPTIONS step. Two options with one line each,
  // at the start of a node, give 0 OPTIONS, 1 LINE, 2 GOTO, 3 LINE, 4 GOTO; the branches are 1 and
  // 3, and both GOTO steps get target 5.
  bool ReadOptionSet(DialogueNode& node, std::size_t& pos, int indent) {
    const int setIndex = static_cast<int>(node.optionSets.size());
    node.optionSets.emplace_back();
    // For an OPTIONS step the target is an index into the node's option sets, not a step index as
    // for GOTO.
    node.steps.push_back({DialogueStep::Kind::OPTIONS, _entries[pos].line, {}, {}, setIndex});
    std::vector<std::size_t> ends;  // the branch-ending steps that go on after the set
    // Options at the same indentation form one set until another kind of line comes between them.
    while (pos < _entries.size() && _entries[pos].kind == Entry::Kind::OPTION && _entries[pos].indent == indent) {
      const Entry& e = _entries[pos++];
      DialogueOptionSet& set = node.optionSets[static_cast<std::size_t>(setIndex)];
      if (set.texts.size() == DialogueScript::MAX_OPTIONS)
        return Fail(e.line, "a sixth option in one set; expected at most five (start another set after a line)");
      set.texts.emplace_back(e.text);
      set.lines.push_back(e.line);
      // A set inside the branch is added to the same list, which may move it: `set` is not used past here.
      const std::size_t branchStart = node.steps.size();
      // An option without lines of its own points straight at the GOTO added below, so choosing it
      // simply goes on.
      set.branches.push_back(static_cast<int>(branchStart));
      if (pos < _entries.size() && _entries[pos].kind != Entry::Kind::HEADER && _entries[pos].indent > indent) {
        // Each option may indent its branch by its own amount, as long as it is deeper than the
        // option.
        const int branchIndent = _entries[pos].indent;
        if (!ReadBlock(node, pos, branchIndent)) return false;
        // With the option at 2 spaces and its branch at 6, a line at 4 is refused: it has left the
        // branch without returning to the options.
        if (pos < _entries.size() && _entries[pos].kind != Entry::Kind::HEADER && _entries[pos].indent > indent &&
            _entries[pos].indent < branchIndent)
          return Fail(_entries[pos].line, "this line's indentation matches no block above it; expected " +
                                              std::to_string(branchIndent) + " or " + std::to_string(indent) +
                                              " spaces");
      }
      const bool jumped = !node.steps.empty() && node.steps.back().kind == DialogueStep::Kind::JUMP &&
                          node.steps.size() > branchStart;
      if (!jumped) {
        ends.push_back(node.steps.size());
        // The target is unknown until the remaining options have been read, so it stays -1 until
        // the end of the set.
        node.steps.push_back({DialogueStep::Kind::GOTO, e.line, {}, {}, -1});
      }
    }
    const int after = static_cast<int>(node.steps.size());
    for (std::size_t i : ends) node.steps[i].target = after;
    return true;
  }

  std::string_view _text;
  std::string_view _file;
  std::shared_ptr<DialogueScript> _script;
  std::vector<Entry> _entries;
  // Empty means no error so far; Run derives `ok` from it.
  std::string _error;
  int _errorLine = 0;
};

}  // namespace

// The parser lives only for this call, so the views it holds need to be valid no longer than that.
DialogueParseResult ParseDialogueScript(std::string_view text, std::string_view name, std::string_view file) {
  return Parser(text, name, file).Run();
}

}  // namespace borvak
