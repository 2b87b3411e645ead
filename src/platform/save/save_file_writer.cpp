/*
 * Streams an encrypted save into an atomic file through one reused buffer. Begin must succeed
 * before WritePiece, and Finish ends the save; both refuse to run while no file is open. A cipher
 * or write error goes through Fail, which drops the unfinished output, so the calls after it are
 * refused too.
 */
#include "platform/save/save_file_writer.h"

namespace borvak {

FileResult SaveFileWriter::Fail(std::string error) {
  Abort();
  return {false, std::move(error)};
}

FileResult SaveFileWriter::Begin(const std::filesystem::path& target, std::string_view password, int32_t version,
                                 const SaveSalt& salt) {
  // Drops any save still in progress, so one writer can be used again.
  Abort();
  // Key and cipher come before Open, so a failure in either opens no file.
  CipherKeyResult key = DeriveSaveKey(password, salt);
  if (!key.ok) return Fail(key.error);
  CryptoResult started = _encryptor.Begin(key.key);
  if (!started.ok) return Fail(started.error);
  FileResult r = _file.Open(target);
  if (!r.ok) return Fail(r.error);
  auto header = EncodeSaveFileHeader({salt, version});
  r = _file.Write(header);
  if (!r.ok) return Fail(r.error);
  _buffer.reserve(SAVE_WRITE_CHUNK_BYTES);
  return {true, {}};
}

FileResult SaveFileWriter::WritePiece(std::span<const uint8_t> plain) {
  if (!_file.IsOpen()) return {false, "save file writer is not open"};
  _buffer.clear();
  CryptoResult c = _encryptor.Update(plain, _buffer);
  if (!c.ok) return Fail(c.error);
  FileResult r = _file.Write(_buffer);
  if (!r.ok) return Fail(r.error);
  return {true, {}};
}

FileResult SaveFileWriter::Finish() {
  if (!_file.IsOpen()) return {false, "save file writer is not open"};
  _buffer.clear();
  CryptoResult c = _encryptor.Finish(_buffer);
  if (!c.ok) return Fail(c.error);
  FileResult r = _file.Write(_buffer);
  if (!r.ok) return Fail(r.error);
  return _file.Commit();
}

void SaveFileWriter::Abort() { _file.Abort(); }

}  // namespace borvak
