/*
 * Turns a record into stream bytes. The whole record is compared with the schema before anything
 * is written, so a mismatch returns an error and no bytes. After that a sink appends the parts in
 * stream order: array members go into the class record as ids, and their elements follow in
 * records of their own. The size calculation mirrors this layout and has to change along with it.
 */
#include "platform/save/nrbf_writer.h"

#include <bit>
#include <cstring>

#include "platform/save/nrbf_format.h"

namespace borvak {

namespace {

// Counts the prefix bytes that ByteSink::String will write, one per seven bits of length: 127
// needs one, 128 needs two. A 300-byte string takes 302 bytes.
std::size_t StringSize(const std::string& s) {
  std::size_t prefix = 1;
  for (std::size_t n = s.size() >> 7; n; n >>= 7) ++prefix;
  return prefix + s.size();
}

// Exact, so the output is allocated once.
std::size_t StreamSize(const NrbfSchema& schema) {
  // In order: the header of one type byte and four 4-byte numbers, the library record, the class
  // record with its member count and library id, and the end marker.
  std::size_t size = 17 + 1 + 4 + StringSize(schema.libraryName) + 1 + 4 + StringSize(schema.className) + 4 + 4 + 1;
  for (const NrbfMember& m : schema.members) {
    // The 2 stands for the member's binary type and primitive type bytes.
    size += StringSize(m.name) + 2;
    switch (m.kind) {
      case NrbfKind::Boolean: size += 1; break;
      case NrbfKind::Int32:
      case NrbfKind::Single:
      case NrbfKind::UInt32: size += 4; break;
      case NrbfKind::UInt64: size += 8; break;
      // Five bytes for the reference in the class record, ten for the array record's own fields,
      // then the elements. Three elements make 5 + 10 + 12 = 27. The size_t factor keeps the
      // product out of 32-bit arithmetic where size_t is wider.
      case NrbfKind::Int32Array: size += 5 + 1 + 4 + 4 + 1 + std::size_t{4} * m.arrayLength; break;
    }
  }
  return size;
}

// Appends to a vector owned by the caller, which must outlive the sink.
class ByteSink {
 public:
  explicit ByteSink(std::vector<uint8_t>& out) : _out(out) {}
  void U8(uint8_t v) { _out.push_back(v); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) _out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) _out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  // Length prefix: 7 bits a byte, low bits first, high bit set while more follow.
  void String(const std::string& s) {
    std::size_t n = s.size();
    // The body runs at least once, so an empty string still gets its single 00 prefix byte. A
    // length of 200 is written as C8 01.
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      U8(b);
    } while (n);
    _out.insert(_out.end(), s.begin(), s.end());
  }

 private:
  std::vector<uint8_t>& _out;
};

}  // namespace

NrbfWriteResult NrbfWriteRecord(const NrbfSchema& schema, const NrbfRecord& record) {
  using namespace nrbf;
  NrbfWriteResult result;
  if (std::string err = CheckSchema(schema); !err.empty()) {
    result.error = err;
    return result;
  }
  if (record.values.size() != schema.members.size()) {
    result.error = "record has " + std::to_string(record.values.size()) + " values, schema has " +
                   std::to_string(schema.members.size()) + " members";
    return result;
  }
  for (std::size_t i = 0; i < schema.members.size(); ++i) {
    const NrbfMember& m = schema.members[i];
    const NrbfValue& v = record.values[i];
    // The std::get calls further down throw on the wrong alternative; this check makes sure they
    // meet the right one.
    if (NrbfKindOf(v) != m.kind) {
      result.error = std::string("member '") + m.name + "' holds " + NrbfKindName(NrbfKindOf(v)) +
                     ", schema says " + NrbfKindName(m.kind);
      return result;
    }
    // The length must match exactly, because StreamSize counts arrayLength elements and the reader
    // refuses any other number.
    if (m.kind == NrbfKind::Int32Array && std::get<std::vector<int32_t>>(v).size() != m.arrayLength) {
      result.error = "array member '" + m.name + "' has " +
                     std::to_string(std::get<std::vector<int32_t>>(v).size()) + " elements, schema says " +
                     std::to_string(m.arrayLength);
      return result;
    }
  }

  result.bytes.reserve(StreamSize(schema));
  ByteSink out(result.bytes);
  out.U8(SERIALIZATION_HEADER);
  out.I32(ROOT_OBJECT_ID);
  out.I32(-1);  // header id: no remoting headers
  out.I32(1);   // major version
  out.I32(0);   // minor version

  out.U8(BINARY_LIBRARY);
  out.I32(LIBRARY_ID);
  out.String(schema.libraryName);

  out.U8(CLASS_WITH_MEMBERS_AND_TYPES);
  out.I32(ROOT_OBJECT_ID);
  out.String(schema.className);
  out.I32(static_cast<int32_t>(schema.members.size()));
  for (const NrbfMember& m : schema.members) out.String(m.name);
  for (const NrbfMember& m : schema.members) out.U8(BinaryTypeOf(m.kind));
  for (const NrbfMember& m : schema.members) out.U8(PrimitiveTypeOf(m.kind));
  out.I32(LIBRARY_ID);

  // Ids 1 and 2 belong to the root object and the library, so arrays count up from 3 in member
  // order.
  int32_t nextArrayId = FIRST_ARRAY_ID;
  for (const NrbfValue& v : record.values) {
    switch (NrbfKindOf(v)) {
      case NrbfKind::Boolean: out.U8(std::get<bool>(v) ? 1 : 0); break;
      case NrbfKind::Int32: out.I32(std::get<int32_t>(v)); break;
      case NrbfKind::Single: out.F32(std::get<float>(v)); break;
      case NrbfKind::UInt64: out.U64(std::get<uint64_t>(v)); break;
      case NrbfKind::UInt32: out.U32(std::get<uint32_t>(v)); break;
      case NrbfKind::Int32Array:
        out.U8(MEMBER_REFERENCE);
        out.I32(nextArrayId++);
        break;
    }
  }

  // Starts from the same id and visits the array values in the same order as the loop above, so
  // each array record gets the id its member refers to. Changing one loop means changing the
  // other.
  int32_t arrayId = FIRST_ARRAY_ID;
  for (const NrbfValue& v : record.values) {
    if (NrbfKindOf(v) != NrbfKind::Int32Array) continue;
    const auto& items = std::get<std::vector<int32_t>>(v);
    out.U8(ARRAY_SINGLE_PRIMITIVE);
    out.I32(arrayId++);
    out.I32(static_cast<int32_t>(items.size()));
    out.U8(PRIMITIVE_INT32);
    for (int32_t item : items) out.I32(item);
  }

  out.U8(MESSAGE_END);
  result.ok = true;
  return result;
}

}  // namespace borvak
