#pragma once
// Whole-file helpers for the save files. Errors are values naming the file. Reading is file_reader.h.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/file_reader.h"
#include "platform/save/file_result.h"

namespace borvak {

// True for an existing regular file (or a link to one).
bool FileExists(const std::filesystem::path& path);

// Replaces the target through AtomicFileWriter.
FileResult WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Copies in pieces through AtomicFileWriter: the destination is always either its old or its new content,
// and a source of any size is copied without being held in memory.
FileResult CopyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Gives `to` what `from` holds now, without reading it whole: a second name for the same file where the
// file system has them (it keeps the old content when `from` is later replaced by a rename), else a copy
// in pieces. `to` is replaced whole or not at all.
FileResult KeepAside(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace borvak
