/*
 * Checks a schema against the format's limits and returns a message for the first problem found,
 * or an empty string if there is none.
 */
#include "platform/save/nrbf_format.h"

namespace borvak {

namespace nrbf {

std::string CheckSchema(const NrbfSchema& schema) {
  auto badString = [](const std::string& s) { return s.empty() || s.size() > MAX_STRING_BYTES; };
  if (badString(schema.className)) return "schema: class name is empty or too long";
  if (badString(schema.libraryName)) return "schema: library name is empty or too long";
  if (schema.members.size() > MAX_MEMBERS) return "schema: too many members";
  for (std::size_t i = 0; i < schema.members.size(); ++i) {
    const NrbfMember& m = schema.members[i];
    // Names the member by index, since its name may be empty or huge.
    if (badString(m.name)) return "schema: member " + std::to_string(i) + " has an empty or too long name";
    // An enum class variable can hold a number that has no enumerator; values above Int32Array are
    // refused here.
    if (static_cast<uint8_t>(m.kind) > static_cast<uint8_t>(NrbfKind::Int32Array))
      return "schema: member '" + m.name + "' has an unknown kind";
    // arrayLength is looked at for array members only.
    if (m.kind == NrbfKind::Int32Array && m.arrayLength > MAX_ARRAY_LENGTH)
      return "schema: array member '" + m.name + "' is too long";
  }
  return {};
}

}  // namespace nrbf

}  // namespace borvak
