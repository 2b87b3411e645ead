#pragma once
// Every JSON the game reads (scenes, templates, animations, sound descriptions, the scene list) goes
// through one reader. Whatever the JSON library refuses or throws (a syntax error, text that is not UTF-8,
// a number beyond the range of a double such as 1e400) becomes one error "FILE:LINE:COLUMN: not valid
// JSON: why"; nothing escapes as an exception. Files are read through file_reader.h, so only a regular
// file within CONTENT_FILE_LIMIT is read at all. Lists and objects nest at most JSON_NESTING_LIMIT deep
// ("FILE:LINE:COLUMN: nested more than 256 deep"), so nothing that walks a document can run out of stack.
//
// Writing goes the other way: DumpJson never throws either. A string that is not valid UTF-8 (a path from
// the command line, a scene named after such a file) is shown with its odd bytes escaped.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/byte_text.h"

namespace borvak {

inline constexpr int JSON_NESTING_LIMIT = 256;

// `sourceName` is shown as it is (escape a path first).
bool ParseJson(std::string_view text, std::string_view sourceName, nlohmann::json& out, std::string& error);
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

namespace json_text {
template <class J>
void EscapeStrings(J& j) {
  if (j.is_string()) {
    j = EscapeBytes(j.template get_ref<const std::string&>());
  } else if (j.is_array()) {
    for (auto& item : j) EscapeStrings(item);
  } else if (j.is_object()) {
    J copy = J::object();
    for (auto it = j.begin(); it != j.end(); ++it) {
      J value = it.value();
      EscapeStrings(value);
      copy[EscapeBytes(it.key())] = std::move(value);
    }
    j = std::move(copy);
  }
}
}  // namespace json_text

template <class J>
std::string DumpJson(const J& j, int indent = -1) {
  try {
    return j.dump(indent);
  } catch (const nlohmann::json::type_error&) {
    // Only invalid UTF-8 makes dump throw; the copy is made on that rare path alone.
    J escaped = j;
    json_text::EscapeStrings(escaped);
    return escaped.dump(indent);
  }
}

}  // namespace borvak
