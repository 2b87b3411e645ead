// The whole save read path: header, decryption, deserialisation, checks against the record schema.
// The first input byte picks what the rest is, so the fuzzer also reaches past the cipher:
//   0: a whole file as found on disk;
//   1: a plaintext stream, encrypted here under a fixed salt and read back as a file;
//   2: edits (offset, byte pairs) applied to a valid stream before it is encrypted and read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "../tests/platform/save/save_sample_schema.h"
#include "platform/save/nrbf_reader.h"
#include "platform/save/nrbf_writer.h"
#include "platform/save/save_file.h"

namespace {

constexpr std::string_view PASSWORD = "fuzz-pass11";
constexpr borvak::SaveSalt SALT = {9, 8, 7, 6, 5, 4, 3, 2};

const borvak::NrbfSchema& Schema() {
  static const borvak::NrbfSchema schema = borvak::test::SampleSaveSchema();
  return schema;
}

void ReadFile(std::span<const uint8_t> file) {
  borvak::SaveFileParseResult parsed = borvak::ParseSaveFile(PASSWORD, file);
  if (!parsed.ok) {
    if (parsed.error.empty()) std::abort();
    return;
  }
  borvak::NrbfReadResult r = borvak::NrbfReadRecord(Schema(), parsed.body);
  if (r.ok != r.error.empty()) std::abort();  // ok exactly when there is no reason
  if (r.ok && r.record.values.size() != Schema().members.size()) std::abort();
  if (r.ok && r.bytesRead > parsed.body.size()) std::abort();
}

void ReadPlain(std::span<const uint8_t> plain) {
  borvak::SaveFileBuildResult file = borvak::BuildSaveFile(PASSWORD, 1, plain, SALT);
  if (!file.ok) std::abort();
  ReadFile(file.bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::span<const uint8_t> rest(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0: ReadFile(rest); break;
    case 1: ReadPlain(rest); break;
    case 2: {
      static const std::vector<uint8_t> valid =
          borvak::NrbfWriteRecord(Schema(), borvak::test::SampleSaveRecord(Schema())).bytes;
      std::vector<uint8_t> stream = valid;
      for (std::size_t i = 0; i + 2 < rest.size(); i += 3) {
        std::size_t at = (std::size_t{rest[i]} << 8 | rest[i + 1]) % (stream.size() + 1);
        if (at == stream.size())
          stream.pop_back();  // an edit past the end shortens the stream
        else
          stream[at] = rest[i + 2];
        if (stream.empty()) break;
      }
      ReadPlain(stream);
      break;
    }
  }
  return 0;
}
