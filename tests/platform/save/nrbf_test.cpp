/*
 * Checks the NRBF writer and reader against each other and against fixed bytes. A tiny six-member
 * schema and record are paired with a hand-written stream, which the writer must produce exactly
 * and the reader must turn back into the record. Copies of that stream, and of the schema and
 * record, are then damaged in one way at a time to check the error texts of both sides. A larger
 * sample schema covers round trips, truncation and random damage. Schema, record, stream and
 * offsets describe one layout, so a change to one has to be carried through the others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/save/nrbf_reader.h"
#include "platform/save/nrbf_writer.h"
#include "platform/save/save_sample_schema.h"

namespace borvak {
namespace {

using Bytes = std::vector<uint8_t>;

// One member of every kind, short names, so every byte of the stream can be written down.
NrbfSchema TinySchema() {
  // Position ties the pieces together: member i here goes with values[i] in TinyRecord and with
  // the i-th name and type byte in TINY_STREAM. The last number is the element count of an array,
  // 2 for arr, and stays 0 for the single values.
  NrbfSchema s;
  s.className = "P";
  s.libraryName = "L";
  s.members = {{"flag", NrbfKind::Boolean, 0}, {"n", NrbfKind::Int32, 0},  {"f", NrbfKind::Single, 0},
               {"big", NrbfKind::UInt64, 0},   {"u", NrbfKind::UInt32, 0}, {"arr", NrbfKind::Int32Array, 2}};
  return s;
}

NrbfRecord TinyRecord() {
  // The explicit types choose the kind each value holds, which must equal the kind in the schema.
  // The numbers make sign and byte order visible: -2 is stored as FE FF FF FF and 0xDEADBEEF as EF
  // BE AD DE.
  return {{true, int32_t{-2}, 1.5f, uint64_t{0x0102030405060708}, uint32_t{0xDEADBEEF}, std::vector<int32_t>{5, -100}}};
}

// Numbers are little-endian and each name follows its length byte. The array is not stored inside
// the class record: arr holds a reference to object 3, and the array record with that id comes
// after it. Offsets count from 0: the header fills 0 to 16, so the library record starts at 17 and
// its name is at 17 + 1 + 4 + 1 = 23. The end marker at 114 is the last of 115 bytes.
const Bytes TINY_STREAM = {
    0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // header
    0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 'L',                                                          // library 2
    0x05, 0x01, 0x00, 0x00, 0x00, 0x01, 'P', 0x06, 0x00, 0x00, 0x00,                                  // class 1, 6 members
    0x04, 'f', 'l', 'a', 'g', 0x01, 'n', 0x01, 'f', 0x03, 'b', 'i', 'g', 0x01, 'u', 0x03, 'a', 'r', 'r',
    0x00, 0x00, 0x00, 0x00, 0x00, 0x07,  // binary types: five primitives, one primitive array
    0x01, 0x08, 0x0B, 0x10, 0x0F, 0x08,  // Boolean Int32 Single UInt64 UInt32, array of Int32
    0x02, 0x00, 0x00, 0x00,              // library id
    0x01,                                // flag
    0xFE, 0xFF, 0xFF, 0xFF,              // n = -2
    0x00, 0x00, 0xC0, 0x3F,              // f = 1.5
    0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
    0xEF, 0xBE, 0xAD, 0xDE,
    0x09, 0x03, 0x00, 0x00, 0x00,                                                     // arr -> object 3
    0x0F, 0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x08,                       // array 3: 2 x Int32
    0x05, 0x00, 0x00, 0x00, 0x9C, 0xFF, 0xFF, 0xFF,
    0x0B,  // end
};

// Offsets into TINY_STREAM used by the mutation table.
constexpr std::size_t AT_LIBRARY_NAME = 23, AT_CLASS_NAME = 30, AT_MEMBER_COUNT = 31, AT_NAME_N = 41,
                      AT_BINARY_TYPE_ARR = 59, AT_PRIMITIVE_N = 61, AT_CLASS_LIBRARY = 66, AT_FLAG = 70,
                      AT_REFERENCE = 91, AT_ARRAY = 96, AT_ARRAY_LENGTH = 101, AT_ARRAY_TYPE = 105, AT_END = 114;

// Both directions are compared with the written-out bytes, because a round trip alone would not
// notice a mistake that writer and reader share.
TEST(Nrbf, WritesTheExactStream) {
  NrbfWriteResult w = NrbfWriteRecord(TinySchema(), TinyRecord());
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_EQ(w.bytes, TINY_STREAM);

  NrbfReadResult r = NrbfReadRecord(TinySchema(), TINY_STREAM);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.record, TinyRecord());
  EXPECT_EQ(r.bytesRead, TINY_STREAM.size());
}

TEST(Nrbf, SaveShapedRecordRoundTripsWithAFixedLengthAndIgnoresPadding) {
  NrbfSchema schema = test::SampleSaveSchema();
  ASSERT_EQ(schema.members.size(), 42u);
  std::vector<NrbfRecord> records = {test::SampleSaveRecord(schema, 1), test::SampleSaveRecord(schema, -77)};
  NrbfRecord defaults;
  // Default values have to fit the schema too, arrays included, so a record built from nothing
  // else must be writable.
  for (const NrbfMember& m : schema.members) defaults.values.push_back(NrbfDefaultValue(m));
  records.push_back(defaults);

  std::size_t length = 0;
  for (const NrbfRecord& record : records) {
    NrbfWriteResult w = NrbfWriteRecord(schema, record);
    ASSERT_TRUE(w.ok) << w.error;
    // The first record sets the length and the later ones must match it. That holds because the
    // class description is the same for all of them and each value, arrays included, takes a size
    // fixed by the schema.
    if (length == 0) length = w.bytes.size();
    EXPECT_EQ(w.bytes.size(), length);

    Bytes padded = w.bytes;
    // 15 zero bytes are the most that padding to 16-byte cipher blocks can add. The reader must
    // stop at the end marker, and bytesRead must count the record without the padding.
    padded.resize(padded.size() + 15, 0);
    NrbfReadResult r = NrbfReadRecord(schema, padded);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.record, record);
    EXPECT_EQ(r.bytesRead, w.bytes.size());
  }
}

struct Mutation {
  const char* name;
  // Edits a fresh copy of TINY_STREAM in place, and may change its length. Offsets behind an
  // insertion or removal no longer hold within the same edit.
  std::function<void(Bytes&)> apply;
  const char* reason;  // a piece of the expected error
};

void Put32(Bytes& b, std::size_t at, uint32_t v) {
  // Lowest byte first, as in the stream: 0x7FFFFFFF becomes FF FF FF 7F. It overwrites four
  // existing bytes, so at + 3 must lie inside the buffer.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(Nrbf, RejectsStreamsThatDoNotMatchTheSchema) {
  // Each case breaks one thing and leaves the rest readable, so that the reader gets as far as the
  // intended check. The two large array counts test different checks: 2147483647 is refused as a
  // length, while 60000 gets past that and fails because the elements are not there.
  const std::vector<Mutation> cases = {
      {"empty", [](Bytes& b) { b.clear(); }, "stream ends inside the serialisation header"},
      {"not a header", [](Bytes& b) { b[0] = 0x0C; }, "expected the serialisation header"},
      {"format 2.0", [](Bytes& b) { Put32(b, 9, 2); }, "unsupported format version 2.0"},
      {"other class", [](Bytes& b) { b[AT_CLASS_NAME] = 'Q'; }, "object is of class 'Q', expected 'P'"},
      {"other library", [](Bytes& b) { b[AT_LIBRARY_NAME] = 'M'; }, "library 'M', expected 'L'"},
      {"undefined library", [](Bytes& b) { Put32(b, AT_CLASS_LIBRARY, 9); }, "undefined library 9"},
      {"renamed member", [](Bytes& b) { b[AT_NAME_N] = 'm'; }, "member 'm' where 'n' was expected"},
      {"member count", [](Bytes& b) { Put32(b, AT_MEMBER_COUNT, 5); }, "has 5 members, expected 6"},
      {"negative member count", [](Bytes& b) { Put32(b, AT_MEMBER_COUNT, 0x80000000); }, "members, expected 6"},
      {"Single where Int32", [](Bytes& b) { b[AT_PRIMITIVE_N] = 0x0B; }, "member 'n' has primitive type 0x0b"},
      {"inline array", [](Bytes& b) { b[AT_BINARY_TYPE_ARR] = 0x00; }, "member 'arr' has binary type 0x00"},
      {"Boolean byte 2", [](Bytes& b) { b[AT_FLAG] = 2; }, "at offset 70: member 'flag' holds Boolean byte 0x02"},
      {"dangling reference", [](Bytes& b) { Put32(b, AT_REFERENCE + 1, 4); }, "refers to missing object 4"},
      {"null array",
       [](Bytes& b) {
         // The reference takes 5 bytes, a type byte and a 4-byte id. The null record that replaces
         // it is a single byte, so it cannot simply be written over the old one.
         b.erase(b.begin() + AT_REFERENCE, b.begin() + AT_REFERENCE + 5);
         b.insert(b.begin() + AT_REFERENCE, 0x0A);
       },
       "array member 'arr' is null"},
      {"array too long",
       [](Bytes& b) {
         Put32(b, AT_ARRAY_LENGTH, 3);
         // The third element is really supplied. Without these four bytes the reader would take
         // the end marker as array data and run out of stream before comparing the length with the
         // schema.
         b.insert(b.begin() + AT_END, {0, 0, 0, 0});
       },
       "array member 'arr' has 3 elements, expected 2"},
      {"array of Single", [](Bytes& b) { b[AT_ARRAY_TYPE] = 0x0B; }, "array 3 has primitive type 0x0b"},
      {"huge array", [](Bytes& b) { Put32(b, AT_ARRAY_LENGTH, 0x7FFFFFFF); }, "has length 2147483647"},
      {"array count past the end", [](Bytes& b) { Put32(b, AT_ARRAY_LENGTH, 60000); }, "stream ends inside an array"},
      {"array reference unresolved",
       [](Bytes& b) { b.erase(b.begin() + AT_ARRAY, b.begin() + AT_END); }, "refers to missing object 3"},
      {"extra object",
       [](Bytes& b) { b.insert(b.begin() + AT_END, {0x0F, 0x04, 0, 0, 0, 0x00, 0, 0, 0, 0x08}); },
       "array 4 is not referenced"},
      {"no end marker", [](Bytes& b) { b.pop_back(); }, "no end marker"},
      {"unknown record", [](Bytes& b) { b[AT_END] = 0x11; }, "unsupported record type 0x11"},
      {"huge class name",
       [](Bytes& b) {
         b[AT_CLASS_NAME - 1] = 0xFF;
         // The length is stored seven bits to a byte, lowest first, with the top bit meaning that
         // more follow. FF FF FF FF 07 gives four groups of 0x7F and then 7 << 28, which is
         // 2147483647.
         b.insert(b.begin() + AT_CLASS_NAME, {0xFF, 0xFF, 0xFF, 0x07});
       },
       "a class name is 2147483647 bytes long, limit 1024"},
      {"second object",
       [](Bytes& b) {
         // Offset 24 is the type byte of the class record. The copy runs through its member values
         // and the array reference, so the second object is complete and only its presence is
         // wrong.
         Bytes classRecord(b.begin() + 24, b.begin() + AT_ARRAY);
         b.insert(b.begin() + AT_END, classRecord.begin(), classRecord.end());
       },
       "a second class record"},
  };
  for (const Mutation& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each case keeps one edit from reaching the next.
    Bytes bytes = TINY_STREAM;
    c.apply(bytes);
    NrbfReadResult r = NrbfReadRecord(TinySchema(), bytes);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
}

TEST(Nrbf, TruncatedAndCorruptedStreamsFailCleanly) {
  NrbfSchema schema = test::SampleSaveSchema();
  NrbfRecord record = test::SampleSaveRecord(schema);
  Bytes stream = NrbfWriteRecord(schema, record).bytes;

  // The end marker is the last byte, so even the longest prefix, one byte short, is incomplete.
  // The empty prefix is covered as well.
  for (std::size_t n = 0; n < stream.size(); ++n) {
    NrbfReadResult r = NrbfReadRecord(schema, std::span(stream.data(), n));
    ASSERT_FALSE(r.ok) << "prefix of " << n << " bytes";
    ASSERT_FALSE(r.error.empty());
  }

  // Random damage: either a clear error or a record that still fits the schema.
  std::mt19937 rng(7);
  // The generator has a fixed seed, so a failing round comes back on the next run. A round makes 1
  // to 4 edits, which may hit the same byte or write the value already there.
  for (int round = 0; round < 3000; ++round) {
    Bytes damaged = stream;
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) damaged[rng() % damaged.size()] = static_cast<uint8_t>(rng());
    NrbfReadResult r = NrbfReadRecord(schema, damaged);
    // Damage inside a member's value can give another valid value, so success is allowed here.
    // What must still hold is the number of values and the kind of each, since callers pick values
    // by position and type.
    if (!r.ok) {
      ASSERT_FALSE(r.error.empty());
      continue;
    }
    ASSERT_EQ(r.record.values.size(), schema.members.size());
    for (std::size_t i = 0; i < schema.members.size(); ++i) ASSERT_EQ(NrbfKindOf(r.record.values[i]), schema.members[i].kind);
  }
}

TEST(Nrbf, WriterRejectsRecordsThatDoNotFitTheSchema) {
  struct Case {
    const char* name;
    // Gets both schema and record, because some cases spoil the description and others the values.
    std::function<void(NrbfSchema&, NrbfRecord&)> apply;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"missing value", [](NrbfSchema&, NrbfRecord& r) { r.values.pop_back(); }, "record has 5 values, schema has 6"},
      {"wrong kind", [](NrbfSchema&, NrbfRecord& r) { r.values[1] = 1.0f; }, "member 'n' holds Single, schema says Int32"},
      {"short array", [](NrbfSchema&, NrbfRecord& r) { r.values[5] = std::vector<int32_t>{1}; },
       "array member 'arr' has 1 elements, schema says 2"},
      {"unnamed class", [](NrbfSchema& s, NrbfRecord&) { s.className.clear(); }, "class name is empty"},
      {"unnamed member", [](NrbfSchema& s, NrbfRecord&) { s.members[2].name.clear(); }, "member 2 has an empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NrbfSchema schema = TinySchema();
    NrbfRecord record = TinyRecord();
    c.apply(schema, record);
    NrbfWriteResult w = NrbfWriteRecord(schema, record);
    EXPECT_FALSE(w.ok);
    // A refused record must not leave a partly written stream that a caller could save.
    EXPECT_TRUE(w.bytes.empty());
    EXPECT_NE(w.error.find(c.reason), std::string::npos) << w.error;
  }
}

}  // namespace
}  // namespace borvak
