#pragma once
// Record and type codes of MS-NRBF that the save stream uses, and the limits both directions enforce.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/save/nrbf_record.h"

namespace borvak::nrbf {

enum RecordType : uint8_t {
  SERIALIZATION_HEADER = 0x00,
  CLASS_WITH_MEMBERS_AND_TYPES = 0x05,
  MEMBER_REFERENCE = 0x09,
  OBJECT_NULL = 0x0A,
  MESSAGE_END = 0x0B,
  BINARY_LIBRARY = 0x0C,
  ARRAY_SINGLE_PRIMITIVE = 0x0F,
};

enum BinaryType : uint8_t { BINARY_PRIMITIVE = 0, BINARY_PRIMITIVE_ARRAY = 7 };

enum PrimitiveType : uint8_t {
  PRIMITIVE_BOOLEAN = 1,
  PRIMITIVE_INT32 = 8,
  PRIMITIVE_SINGLE = 11,
  PRIMITIVE_UINT32 = 15,
  PRIMITIVE_UINT64 = 16,
};

// Far above what a save record needs, low enough that a corrupt count cannot make us allocate much.
inline constexpr std::size_t MAX_STRING_BYTES = 1024;
inline constexpr std::size_t MAX_MEMBERS = 1024;
inline constexpr std::size_t MAX_ARRAY_LENGTH = 65536;
inline constexpr std::size_t MAX_RECORDS = 256;

inline constexpr int32_t ROOT_OBJECT_ID = 1;
inline constexpr int32_t LIBRARY_ID = 2;
inline constexpr int32_t FIRST_ARRAY_ID = 3;

inline BinaryType BinaryTypeOf(NrbfKind kind) {
  return kind == NrbfKind::Int32Array ? BINARY_PRIMITIVE_ARRAY : BINARY_PRIMITIVE;
}

inline PrimitiveType PrimitiveTypeOf(NrbfKind kind) {
  switch (kind) {
    case NrbfKind::Boolean: return PRIMITIVE_BOOLEAN;
    case NrbfKind::Int32: return PRIMITIVE_INT32;
    case NrbfKind::Single: return PRIMITIVE_SINGLE;
    case NrbfKind::UInt64: return PRIMITIVE_UINT64;
    case NrbfKind::UInt32: return PRIMITIVE_UINT32;
    case NrbfKind::Int32Array: return PRIMITIVE_INT32;
  }
  return PRIMITIVE_INT32;
}

// Empty when the schema can be written and read; otherwise what is wrong with it.
std::string CheckSchema(const NrbfSchema& schema);

}  // namespace borvak::nrbf
