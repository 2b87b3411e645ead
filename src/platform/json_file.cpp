#include "platform/json_file.h"

#include <algorithm>
#include <vector>

#include "platform/file_reader.h"

namespace borvak {

namespace {

using nlohmann::json;

// Builds the document from the parser's events, so that every error, whatever its kind, arrives here
// with the position it was found at instead of as an exception.
class DomBuilder final : public nlohmann::json_sax<json> {
 public:
  explicit DomBuilder(json& root) : _root(root) {}

  bool null() override { return Put(nullptr); }
  bool boolean(bool v) override { return Put(v); }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  bool number_float(number_float_t v, const string_t&) override { return Put(v); }
  bool string(string_t& v) override { return Put(std::move(v)); }
  bool binary(binary_t& v) override { return Put(json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return Open(json::value_t::object); }
  bool key(string_t& k) override {
    _slot = &(*_open.back())[k];
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::value_t::array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const json::exception& e) override {
    failed = true;
    errorPosition = position;
    why = e.what();
    return false;
  }

  bool failed = false;
  std::size_t errorPosition = 0;
  std::string why;

 private:
  // The containers being filled never move while they are open: only the innermost one grows.
  template <class V>
  json* Place(V&& v) {
    if (_open.empty()) {
      _root = json(std::forward<V>(v));
      return &_root;
    }
    json& top = *_open.back();
    if (top.is_array()) {
      top.emplace_back(std::forward<V>(v));
      return &top.back();
    }
    *_slot = json(std::forward<V>(v));
    return _slot;
  }
  template <class V>
  bool Put(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }
  bool Open(json::value_t kind) {
    _open.push_back(Place(kind));
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  json& _root;
  std::vector<json*> _open;
  json* _slot = nullptr;
};

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ...";
// the position is given in our own form.
std::string LibraryReason(std::string what) {
  if (what.starts_with('[')) {
    if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
  }
  if (what.starts_with("parse error")) {
    if (auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
  }
  return what;
}

std::string Position(std::string_view text, std::size_t position) {
  // The position counts the bytes read, the one that stopped the parser included.
  const std::size_t offset = std::min(position > 0 ? position - 1 : 0, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
}

// The offset of the bracket that opens a list or object more than JSON_NESTING_LIMIT deep, or npos. Brackets
// inside strings do not count; the parser finds every other fault.
std::size_t TooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JSON_NESTING_LIMIT) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

}  // namespace

bool ParseJson(std::string_view text, std::string_view sourceName, json& out, std::string& error) {
  if (const std::size_t deep = TooDeep(text); deep != std::string_view::npos) {
    error = std::string(sourceName) + ":" + Position(text, deep + 1) + ": nested more than " +
            std::to_string(JSON_NESTING_LIMIT) + " deep";
    return false;
  }
  json root;
  DomBuilder builder(root);
  try {
    json::sax_parse(text.data(), text.data() + text.size(), &builder);
  } catch (const std::exception& e) {
    // Only running out of memory is left to throw; it is reported like the rest.
    error = std::string(sourceName) + ": cannot read JSON: " + LibraryReason(e.what());
    return false;
  }
  if (builder.failed) {
    error = std::string(sourceName) + ":" + Position(text, builder.errorPosition) +
            ": not valid JSON: " + EscapeBytes(LibraryReason(builder.why));
    return false;
  }
  out = std::move(root);
  return true;
}

bool ReadJsonFile(const std::string& path, json& out, std::string& error) {
  TextFileResult file = ReadTextFile(path);
  if (!file.ok) {
    error = file.error;
    return false;
  }
  return ParseJson(file.text, ShownPath(path), out, error);
}

}  // namespace borvak
