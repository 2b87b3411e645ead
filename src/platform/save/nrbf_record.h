#pragma once
// Value types for the one-record MS-NRBF stream the save file carries: the schema the record must
// follow and the record itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace borvak {

// The order matches NrbfValue's alternatives, so a value's index() is its kind.
enum class NrbfKind : uint8_t { Boolean, Int32, Single, UInt64, UInt32, Int32Array };

// Names the library record of every stream we write; a stream naming another library is rejected.
inline constexpr std::string_view NRBF_LIBRARY_NAME =
    "Borvak.Save";

struct NrbfMember {
  std::string name;
  NrbfKind kind = NrbfKind::Int32;
  uint32_t arrayLength = 0;  // Int32Array only: the exact element count
};

struct NrbfSchema {
  std::string className;
  std::string libraryName{NRBF_LIBRARY_NAME};
  std::vector<NrbfMember> members;  // stream order
};

using NrbfValue = std::variant<bool, int32_t, float, uint64_t, uint32_t, std::vector<int32_t>>;

// One value per schema member, in schema order.
struct NrbfRecord {
  std::vector<NrbfValue> values;
  bool operator==(const NrbfRecord&) const = default;
};

struct NrbfWriteResult {
  bool ok = false;
  std::string error;
  std::vector<uint8_t> bytes;
};

struct NrbfReadResult {
  bool ok = false;
  std::string error;
  NrbfRecord record;
  std::size_t bytesRead = 0;  // up to and including the end marker
};

inline NrbfKind NrbfKindOf(const NrbfValue& value) { return static_cast<NrbfKind>(value.index()); }

inline const char* NrbfKindName(NrbfKind kind) {
  switch (kind) {
    case NrbfKind::Boolean: return "Boolean";
    case NrbfKind::Int32: return "Int32";
    case NrbfKind::Single: return "Single";
    case NrbfKind::UInt64: return "UInt64";
    case NrbfKind::UInt32: return "UInt32";
    case NrbfKind::Int32Array: return "Int32[]";
  }
  return "unknown";
}

// A default value of the member's kind (arrays get arrayLength zeros).
inline NrbfValue NrbfDefaultValue(const NrbfMember& member) {
  switch (member.kind) {
    case NrbfKind::Boolean: return false;
    case NrbfKind::Int32: return int32_t{0};
    case NrbfKind::Single: return 0.0f;
    case NrbfKind::UInt64: return uint64_t{0};
    case NrbfKind::UInt32: return uint32_t{0};
    case NrbfKind::Int32Array: return std::vector<int32_t>(member.arrayLength, 0);
  }
  return int32_t{0};
}

}  // namespace borvak
