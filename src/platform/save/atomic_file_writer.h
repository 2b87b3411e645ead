#pragma once
// Replaces a file so that a crash at any moment leaves either the complete old file or the complete
// new one: the bytes go to "<target>.tmp" in the same directory, then fsync, rename over the target,
// fsync of the directory. One writer per target at a time. A stale "<target>.tmp" is removed and the new
// one created exclusively without following links, so nothing planted under that name is ever written
// through.
#include <cstdint>
#include <filesystem>
#include <span>

#include "platform/save/file_result.h"

namespace borvak {

class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();  // an uncommitted writer discards its temporary file
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  FileResult Open(const std::filesystem::path& target);
  FileResult Write(std::span<const uint8_t> bytes);
  // After a failed Write, Commit refuses and discards, so a half-written file never replaces the target.
  FileResult Commit();
  void Abort();

  bool IsOpen() const { return _fd >= 0; }
  const std::filesystem::path& Target() const { return _target; }
  const std::filesystem::path& TempPath() const { return _temp; }

  static std::filesystem::path TempPathFor(const std::filesystem::path& target);

 private:
  int _fd = -1;
  bool _failed = false;
  std::filesystem::path _target;
  std::filesystem::path _temp;
};

}  // namespace borvak
