#pragma once
// Whole-file helpers for the save files. Errors are values naming the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/save/file_result.h"

namespace borvak {

// Far above any save file; keeps a wrong path (a device, a huge file) from being read whole.
inline constexpr std::size_t FILE_READ_DEFAULT_LIMIT = 16 * 1024 * 1024;

struct FileReadResult {
  bool ok = false;
  std::string error;
  std::vector<uint8_t> bytes;
};

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes = FILE_READ_DEFAULT_LIMIT);

// True for an existing regular file (or a link to one).
bool FileExists(const std::filesystem::path& path);

// Replaces the target through AtomicFileWriter.
FileResult WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Copies through AtomicFileWriter, so the destination is always either its old or its new content.
FileResult CopyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to,
                         std::size_t maxBytes = FILE_READ_DEFAULT_LIMIT);

}  // namespace borvak
