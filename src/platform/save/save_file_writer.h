#pragma once
// Writes a save file piece by piece, so a background save can do one piece per frame: Begin writes
// the header, each WritePiece encrypts and writes one piece, Finish writes the padding and replaces
// the target atomically. Dropping the writer before Finish leaves the old file untouched.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/save/atomic_file_writer.h"
#include "platform/save/cfb_encryptor.h"
#include "platform/save/file_result.h"
#include "platform/save/save_file.h"

namespace borvak {

class SaveFileWriter {
 public:
  // The password is used for key derivation here and not kept.
  FileResult Begin(const std::filesystem::path& target, std::string_view password, int32_t version,
                   const SaveSalt& salt);
  FileResult WritePiece(std::span<const uint8_t> plain);
  FileResult Finish();
  void Abort();

  bool IsOpen() const { return _file.IsOpen(); }

 private:
  FileResult Fail(std::string error);

  AtomicFileWriter _file;
  CfbEncryptor _encryptor;
  std::vector<uint8_t> _buffer;
};

}  // namespace borvak
