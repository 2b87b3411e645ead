#pragma once
// Every file the game reads whole goes through here: scenes, templates, animations, sound descriptions
// and WAV files, sprites, text and dialogue assets, input files and save files. Only a regular file (or a
// link to one) is read, and only up to a limit, so a device, a folder, a FIFO or a runaway file is refused
// with an error naming it instead of being read without end or waited on. Errors are values; the path in
// them is shown escaped (byte_text.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace borvak {

// Scenes, templates, animations, sound descriptions, sprites, text and dialogue assets, input files: the
// largest shipped file is under 100 KiB.
inline constexpr std::size_t CONTENT_FILE_LIMIT = 4 * 1024 * 1024;
// WAV clips and PNG pictures: about three minutes of 16-bit stereo at 48 kHz, or a 4096-pixel square
// picture that hardly compresses.
inline constexpr std::size_t MEDIA_FILE_LIMIT = 64 * 1024 * 1024;

struct FileReadResult {
  bool ok = false;
  std::string error;
  std::vector<uint8_t> bytes;
};

struct TextFileResult {
  bool ok = false;
  std::string error;
  std::string text;
};

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes = CONTENT_FILE_LIMIT);
TextFileResult ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes = CONTENT_FILE_LIMIT);

// The path as it is shown in messages, escaped.
std::string ShownPath(const std::filesystem::path& path);

}  // namespace borvak
