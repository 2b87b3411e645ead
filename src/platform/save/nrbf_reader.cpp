/*
 * Parses the stream in one forward pass and checks it against the schema as it goes. Control runs
 * from the header through the records to the end marker, and then joins array members to their
 * arrays, because the class record holds only array ids. The steps share one cursor, whose
 * position and first error make up the result, and the first failure stops the run. The schema
 * itself is checked before any byte is read.
 */
#include "platform/save/nrbf_reader.h"

#include <bit>
#include <string>

#include "platform/save/nrbf_format.h"

namespace borvak {

namespace {

using namespace nrbf;

// Two lower-case digits with the leading zero kept: 5 gives "0x05" and 31 gives "0x1f".
std::string Hex(uint8_t v) {
  const char* digits = "0123456789abcdef";
  return std::string("0x") + digits[v >> 4] + digits[v & 15];
}

// Bounds-checked little-endian reads over bytes it does not own, so the buffer must outlive it. An
// advance of _pos follows a successful Need for at least that many bytes, which keeps _pos from
// passing the end. After a failure the callers stop instead of reading on.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : _bytes(bytes) {}

  std::size_t Offset() const { return _pos; }
  bool Failed() const { return !_error.empty(); }
  const std::string& Error() const { return _error; }

  // Keeps the first reason only: later ones are consequences.
  bool Fail(std::size_t at, const std::string& what) {
    if (_error.empty()) _error = "at offset " + std::to_string(at) + ": " + what;
    // The constant false lets a caller record the reason and leave with a single return statement.
    return false;
  }

  bool Need(std::size_t n, const char* what) {
    // Subtracting instead of testing _pos + n keeps a large n from overflowing the sum. The
    // subtraction cannot wrap, because _pos never exceeds the size.
    if (_bytes.size() - _pos >= n) return true;
    return Fail(_pos, std::string("stream ends inside ") + what);
  }

  bool U8(uint8_t& v, const char* what) {
    if (!Need(1, what)) return false;
    v = _bytes[_pos++];
    return true;
  }
  bool U32(uint32_t& v, const char* what) {
    if (!Need(4, what)) return false;
    v = 0;
    // Lowest byte first, whatever the host's byte order: 01 02 00 00 gives 0x0201, or 513. The
    // widening to uint32_t comes before the shift, so a top byte of 0x80 or more does not land in
    // the sign bit of an int.
    for (int i = 0; i < 4; ++i) v |= uint32_t{_bytes[_pos++]} << (8 * i);
    return true;
  }
  bool I32(int32_t& v, const char* what) {
    uint32_t u = 0;
    if (!U32(u, what)) return false;
    // The bits are kept as they are, so FF FF FF FF becomes -1.
    v = static_cast<int32_t>(u);
    return true;
  }
  bool U64(uint64_t& v, const char* what) {
    if (!Need(8, what)) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t{_bytes[_pos++]} << (8 * i);
    return true;
  }
  bool String(std::string& s, const char* what) {
    std::size_t start = _pos;
    uint64_t length = 0;
    // Each prefix byte adds seven bits, low group first, and its high bit says that another
    // follows. AC 02 gives 44 + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
      uint8_t b = 0;
      if (!U8(b, what)) return false;
      // The fifth byte may fill only bits 28 to 30. The mask also catches its continuation bit, so
      // the loop ends after five bytes at the latest and the length stays below 2^31.
      if (shift == 28 && (b & 0xF8)) return Fail(start, std::string("bad length prefix of ") + what);
      length |= uint64_t{b & 0x7Fu} << shift;
      if (!(b & 0x80)) break;
    }
    // Comes before Need, so an oversized length is reported as such and not as a stream that ends
    // early.
    if (length > MAX_STRING_BYTES)
      return Fail(start, std::string(what) + " is " + std::to_string(length) + " bytes long, limit " +
                             std::to_string(MAX_STRING_BYTES));
    if (!Need(length, what)) return false;
    // Replaces the old contents, which lets ReadClass reuse one string for all member names.
    s.assign(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
    _pos += length;
    return true;
  }

 private:
  std::span<const uint8_t> _bytes;
  std::size_t _pos = 0;
  std::string _error;
};

// An array member whose reference has been read but whose elements come in a later record.
struct PendingArray {
  std::size_t member;  // index into the schema
  int32_t id;
  std::size_t offset;  // of the reference, for messages
};

// An array record as read, before a member claims it. The offset is that of its record type byte.
struct ReadArray {
  int32_t id;
  std::size_t offset;
  std::vector<int32_t> items;
  // Set once a member has taken the items. A second reference to the same id would otherwise
  // receive the moved-out vector.
  bool used = false;
};

// Good for one Run: the position, the ids and the lists are not reset, and the record is moved out
// at the end. It keeps a reference to the schema, which has to outlive it.
class RecordReader {
 public:
  RecordReader(const NrbfSchema& schema, std::span<const uint8_t> bytes) : _schema(schema), _in(bytes) {}

  NrbfReadResult Run() {
    NrbfReadResult result;
    if (std::string err = CheckSchema(_schema); !err.empty()) {
      result.error = err;
      return result;
    }
    // The order matters and && enforces it: the header supplies the root id that the records are
    // compared with, and arrays can be matched only when all records are in.
    if (ReadHeader() && ReadRecords() && ResolveArrays()) {
      result.ok = true;
      result.record = std::move(_record);
      // ResolveArrays reads nothing, so the cursor still stands just behind the end marker.
      result.bytesRead = _in.Offset();
    } else {
      result.error = _in.Error();
    }
    return result;
  }

 private:
  bool ReadHeader() {
    uint8_t type = 0;
    if (!_in.U8(type, "the serialisation header")) return false;
    if (type != SERIALIZATION_HEADER)
      return _in.Fail(0, "expected the serialisation header (record type 0x00), found " + Hex(type));
    // The header id is read only to step over it; its value is not checked.
    int32_t headerId = 0, major = 0, minor = 0;
    if (!_in.I32(_rootId, "the serialisation header") || !_in.I32(headerId, "the serialisation header") ||
        !_in.I32(major, "the serialisation header") || !_in.I32(minor, "the serialisation header"))
      return false;
    // Offset 9 is where the major version starts: one type byte and two 4-byte ids come before it.
    // The root id in the next check starts at offset 1.
    if (major != 1 || minor != 0)
      return _in.Fail(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    if (_rootId <= 0) return _in.Fail(1, "root object id " + std::to_string(_rootId) + " is not positive");
    return true;
  }

  bool ReadRecords() {
    // The end marker takes a turn of its own, so at most 255 records can stand between the header
    // and the marker.
    for (std::size_t count = 0; count < MAX_RECORDS; ++count) {
      std::size_t at = _in.Offset();
      uint8_t type = 0;
      if (!_in.U8(type, "a record type (no end marker)")) return false;
      switch (type) {
        case BINARY_LIBRARY:
          if (!ReadLibrary(at)) return false;
          break;
        case CLASS_WITH_MEMBERS_AND_TYPES:
          if (!ReadClass(at)) return false;
          break;
        case ARRAY_SINGLE_PRIMITIVE:
          if (!ReadArrayRecord(at)) return false;
          break;
        case MESSAGE_END:
          if (!_haveClass) return _in.Fail(at, "end marker before any class record");
          return true;
        default:
          return _in.Fail(at, "unsupported record type " + Hex(type));
      }
    }
    return _in.Fail(_in.Offset(), "more than " + std::to_string(MAX_RECORDS) + " records");
  }

  bool ReadLibrary(std::size_t at) {
    int32_t id = 0;
    std::string name;
    if (!_in.I32(id, "a library record") || !_in.String(name, "a library name")) return false;
    if (_libraries.size() >= 16) return _in.Fail(at, "too many library records");
    // Ids must be unique because ReadClass looks the library up by id. It does so while reading
    // the class, so the library record has to come first.
    for (const auto& lib : _libraries)
      if (lib.first == id) return _in.Fail(at, "library id " + std::to_string(id) + " defined twice");
    _libraries.emplace_back(id, std::move(name));
    return true;
  }

  // The layout is names, then binary types, then primitive types, then the library id, then the
  // values. Values carry no type tags of their own and are decoded by the schema's kinds, so names
  // and types must match before the first value is read.
  bool ReadClass(std::size_t at) {
    if (_haveClass) return _in.Fail(at, "a second class record: the stream holds more than one object");
    _haveClass = true;
    int32_t objectId = 0;
    std::string className;
    if (!_in.I32(objectId, "a class record") || !_in.String(className, "a class name")) return false;
    if (className != _schema.className)
      return _in.Fail(at, "object is of class '" + className + "', expected '" + _schema.className + "'");
    if (objectId != _rootId)
      return _in.Fail(at, "class object id " + std::to_string(objectId) + " is not the root id " +
                              std::to_string(_rootId));
    int32_t memberCount = 0;
    std::size_t countAt = _in.Offset();
    if (!_in.I32(memberCount, "a member count")) return false;
    // The sign is tested first, as the cast would turn -1 into a huge count.
    if (memberCount < 0 || static_cast<std::size_t>(memberCount) != _schema.members.size())
      return _in.Fail(countAt, "class '" + className + "' has " + std::to_string(memberCount) +
                                   " members, expected " + std::to_string(_schema.members.size()));
    const auto& members = _schema.members;
    std::string name;
    for (const NrbfMember& m : members) {
      std::size_t nameAt = _in.Offset();
      if (!_in.String(name, "a member name")) return false;
      if (name != m.name) return _in.Fail(nameAt, "member '" + name + "' where '" + m.name + "' was expected");
    }
    for (const NrbfMember& m : members) {
      std::size_t typeAt = _in.Offset();
      uint8_t binaryType = 0;
      if (!_in.U8(binaryType, "the member types")) return false;
      if (binaryType != BinaryTypeOf(m.kind))
        return _in.Fail(typeAt, "member '" + m.name + "' has binary type " + Hex(binaryType) + ", expected " +
                                    Hex(BinaryTypeOf(m.kind)));
    }
    // A second run over the members, since the stream lists all binary types before the primitive
    // types. An Int32 array has 7 in the first list and 8 in the second.
    for (const NrbfMember& m : members) {
      std::size_t typeAt = _in.Offset();
      uint8_t primitive = 0;
      if (!_in.U8(primitive, "the member types")) return false;
      if (primitive != PrimitiveTypeOf(m.kind))
        return _in.Fail(typeAt, "member '" + m.name + "' has primitive type " + Hex(primitive) +
                                    ", expected " + Hex(PrimitiveTypeOf(m.kind)) + " (" + NrbfKindName(m.kind) +
                                    ")");
    }
    int32_t libraryId = 0;
    std::size_t libAt = _in.Offset();
    if (!_in.I32(libraryId, "a class record")) return false;
    const std::string* libraryName = nullptr;
    // Needs no early exit, because ids are unique. The pointer stays valid, as no library is added
    // while the class is being read.
    for (const auto& lib : _libraries)
      if (lib.first == libraryId) libraryName = &lib.second;
    if (!libraryName) return _in.Fail(libAt, "class refers to undefined library " + std::to_string(libraryId));
    if (*libraryName != _schema.libraryName)
      return _in.Fail(libAt, "class comes from library '" + *libraryName + "', expected '" +
                                 _schema.libraryName + "'");

    // One value is appended per member, so a value's index equals its member's index.
    // ResolveArrays depends on this.
    _record.values.reserve(members.size());
    for (std::size_t i = 0; i < members.size(); ++i)
      if (!ReadMemberValue(i)) return false;
    return true;
  }

  // Appends one value on success. The type handed to emplace_back selects the variant alternative,
  // so it has to be the exact type of the kind.
  bool ReadMemberValue(std::size_t index) {
    const NrbfMember& m = _schema.members[index];
    std::size_t at = _in.Offset();
    switch (m.kind) {
      case NrbfKind::Boolean: {
        uint8_t b = 0;
        if (!_in.U8(b, "a Boolean member")) return false;
        // Only 0 and 1 are accepted; other bytes are an error and do not count as true.
        if (b > 1) return _in.Fail(at, "member '" + m.name + "' holds Boolean byte " + Hex(b));
        _record.values.emplace_back(b == 1);
        return true;
      }
      case NrbfKind::Int32: {
        int32_t v = 0;
        if (!_in.I32(v, "an Int32 member")) return false;
        _record.values.emplace_back(v);
        return true;
      }
      case NrbfKind::Single: {
        uint32_t v = 0;
        if (!_in.U32(v, "a Single member")) return false;
        // Takes the bits over without a numeric conversion: 0x3F800000 becomes 1.0f.
        _record.values.emplace_back(std::bit_cast<float>(v));
        return true;
      }
      case NrbfKind::UInt64: {
        uint64_t v = 0;
        if (!_in.U64(v, "a UInt64 member")) return false;
        _record.values.emplace_back(v);
        return true;
      }
      case NrbfKind::UInt32: {
        uint32_t v = 0;
        if (!_in.U32(v, "a UInt32 member")) return false;
        _record.values.emplace_back(v);
        return true;
      }
      case NrbfKind::Int32Array: {
        uint8_t type = 0;
        if (!_in.U8(type, "an array member")) return false;
        if (type == OBJECT_NULL) return _in.Fail(at, "array member '" + m.name + "' is null");
        if (type != MEMBER_REFERENCE)
          return _in.Fail(at, "array member '" + m.name + "' is record type " + Hex(type) +
                                  ", expected a member reference");
        int32_t id = 0;
        if (!_in.I32(id, "a member reference")) return false;
        // The id cannot be looked up yet, so it is queued with its member index. The empty value
        // pushed next keeps the following members at their own indices.
        _pending.push_back({index, id, at});
        _record.values.emplace_back(std::vector<int32_t>{});  // filled once the array is read
        return true;
      }
    }
    return _in.Fail(at, "unknown member kind");
  }

  // Accepts arrays in any order; the ids decide later which member gets which. The exact length is
  // also left to ResolveArrays, as the member is not known here.
  bool ReadArrayRecord(std::size_t at) {
    int32_t id = 0, length = 0;
    uint8_t primitive = 0;
    if (!_in.I32(id, "an array record") || !_in.I32(length, "an array record") ||
        !_in.U8(primitive, "an array record"))
      return false;
    if (primitive != PRIMITIVE_INT32)
      return _in.Fail(at, "array " + std::to_string(id) + " has primitive type " + Hex(primitive) +
                              ", expected Int32");
    // Capping the length here keeps the byte count below small: at most 65536 * 4 = 262144.
    if (length < 0 || static_cast<std::size_t>(length) > MAX_ARRAY_LENGTH)
      return _in.Fail(at, "array " + std::to_string(id) + " has length " + std::to_string(length));
    if (id == _rootId) return _in.Fail(at, "array reuses the root object id");
    for (const ReadArray& a : _arrays)
      if (a.id == id) return _in.Fail(at, "object id " + std::to_string(id) + " defined twice");
    // No more arrays are kept than there are references. Before the class record _pending is
    // empty, so an array that comes too early fails here as well.
    if (_arrays.size() >= _pending.size())
      return _in.Fail(at, "array " + std::to_string(id) + " is not referenced by the record");
    // Done before the resize, so memory is taken only for elements that are present in the stream.
    if (!_in.Need(static_cast<std::size_t>(length) * 4, "an array's elements")) return false;
    ReadArray array{id, at, {}, false};
    array.items.resize(static_cast<std::size_t>(length));
    // The results can be ignored, because Need has already covered all the elements.
    for (int32_t& item : array.items) _in.I32(item, "an array element");
    _arrays.push_back(std::move(array));
    return true;
  }

  // Pairs each reference with an array of its own and moves the elements into the placeholder. A
  // missing or shared array is reported at the reference, a wrong length at the array record.
  bool ResolveArrays() {
    for (const PendingArray& p : _pending) {
      const NrbfMember& m = _schema.members[p.member];
      ReadArray* found = nullptr;
      for (ReadArray& a : _arrays)
        if (a.id == p.id) found = &a;
      if (!found)
        return _in.Fail(p.offset, "array member '" + m.name + "' refers to missing object " + std::to_string(p.id));
      if (found->used)
        return _in.Fail(p.offset, "array member '" + m.name + "' shares object " + std::to_string(p.id));
      if (found->items.size() != m.arrayLength)
        return _in.Fail(found->offset, "array member '" + m.name + "' has " + std::to_string(found->items.size()) +
                                           " elements, expected " + std::to_string(m.arrayLength));
      found->used = true;
      _record.values[p.member] = std::move(found->items);
    }
    for (const ReadArray& a : _arrays)
      if (!a.used) return _in.Fail(a.offset, "array " + std::to_string(a.id) + " is not referenced by the record");
    return true;
  }

  const NrbfSchema& _schema;
  Cursor _in;
  // Set by the header; the class must carry this id and no array may.
  int32_t _rootId = 0;
  bool _haveClass = false;
  std::vector<std::pair<int32_t, std::string>> _libraries;
  // In member order, filled by ReadMemberValue.
  std::vector<PendingArray> _pending;
  std::vector<ReadArray> _arrays;
  NrbfRecord _record;
};

}  // namespace

// On failure the returned record is empty and bytesRead is 0, since values read so far stay behind
// in the reader.
NrbfReadResult NrbfReadRecord(const NrbfSchema& schema, std::span<const uint8_t> bytes) {
  return RecordReader(schema, bytes).Run();
}

// Needs 17 bytes; shorter input gives false. The two ids are read but not judged, so a true result
// does not promise that NrbfReadRecord accepts the stream, which for one thing wants a positive
// root id.
bool NrbfHasStreamHeader(std::span<const uint8_t> bytes) {
  Cursor in(bytes);
  uint8_t type = 0;
  int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  return in.U8(type, "") && type == SERIALIZATION_HEADER && in.I32(rootId, "") && in.I32(headerId, "") &&
         in.I32(major, "") && in.I32(minor, "") && major == 1 && minor == 0;
}

}  // namespace borvak
