/*
 * Writes, copies and sets aside whole files. Writing and copying go through an AtomicFileWriter,
 * whose destructor discards the temporary file when a step fails before Commit; setting aside
 * tries a hard link first and falls back to copying.
 */
#include "platform/save/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/save/atomic_file_writer.h"

namespace borvak {

bool FileExists(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileResult WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  AtomicFileWriter writer;
  FileResult r = writer.Open(path);
  if (r.ok) r = writer.Write(bytes);
  if (r.ok) r = writer.Commit();
  return r;
}

FileResult CopyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer, so that fstat gets the
  // chance to refuse it.
  const int fd = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {false, DescribeFileError("opening", from, errno)};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {false, QuotedPath(from) + " is not a regular file"};
  }
  AtomicFileWriter writer;
  FileResult r = writer.Open(to);
  uint8_t piece[64 * 1024];
  while (r.ok) {
    const ssize_t n = ::read(fd, piece, sizeof(piece));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) r = {false, DescribeFileError("reading", from, errno)};
    // Zero is the end of the file and leaves r ok, so Commit follows; a read error has set r, and
    // Commit is skipped.
    if (n <= 0) break;
    r = writer.Write(std::span(piece, static_cast<std::size_t>(n)));
  }
  ::close(fd);
  if (r.ok) r = writer.Commit();
  return r;
}

FileResult KeepAside(const std::filesystem::path& from, const std::filesystem::path& to) {
  // link cannot replace an existing name, so the second name is made under a temporary one and
  // then renamed over the destination.
  const std::filesystem::path link = AtomicFileWriter::TempPathFor(to);
  ::unlink(link.c_str());  // a stale one, whatever it is; unlink never follows a link
  if (::link(from.c_str(), link.c_str()) == 0) {
    if (::rename(link.c_str(), to.c_str()) == 0) return {true, {}};
    FileResult r{false, DescribeFileError("renaming over", to, errno)};
    ::unlink(link.c_str());
    return r;
  }
  return CopyWholeFile(from, to);
}

}  // namespace borvak
