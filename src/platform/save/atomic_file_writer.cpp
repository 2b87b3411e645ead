/*
 * Writes a file's new content under a temporary name and swaps it in with one rename. The order of
 * calls is Open, then Write as often as needed, then Commit. A non-negative _fd marks a write in
 * progress, and Abort, which the destructor, move assignment and a second Open also run, uses it
 * to tell whether there is a temporary file to discard. A failed write sets _failed, which stops
 * later writes and turns Commit into a discard.
 */
#include "platform/save/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace borvak {

namespace {

FileResult SyncDirectory(const std::filesystem::path& dir) {
  // A bare file name such as "data" has an empty parent path, which open would reject, so it
  // stands for the current directory.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {false, DescribeFileError("opening directory", dir, errno)};
  int rc = ::fsync(fd);
  // Saved at once, because close may overwrite errno.
  int err = errno;
  ::close(fd);
  // Some file systems cannot sync a directory; the rename has happened either way.
  if (rc != 0 && err != EINVAL && err != ENOTSUP) return {false, DescribeFileError("syncing directory", dir, err)};
  return {true, {}};
}

}  // namespace

std::filesystem::path AtomicFileWriter::TempPathFor(const std::filesystem::path& target) {
  std::filesystem::path temp = target;
  // Appends to the name itself: "a/data" becomes "a/data.tmp". Staying in the same directory keeps
  // both names on one file system, as rename needs.
  temp += ".tmp";
  return temp;
}

AtomicFileWriter::~AtomicFileWriter() { Abort(); }

// The source is left with -1, so its destructor neither closes the descriptor nor unlinks the
// temporary file taken over here.
AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : _fd(std::exchange(other._fd, -1)),
      _failed(other._failed),
      _target(std::move(other._target)),
      _temp(std::move(other._temp)) {}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
  if (this != &other) {
    Abort();
    _fd = std::exchange(other._fd, -1);
    _failed = other._failed;
    _target = std::move(other._target);
    _temp = std::move(other._temp);
  }
  return *this;
}

FileResult AtomicFileWriter::Open(const std::filesystem::path& target) {
  Abort();
  if (target.empty() || !target.has_filename()) return {false, "no file name to write to"};
  _target = target;
  _temp = TempPathFor(target);
  _failed = false;
  // A temporary file left by a crash is removed, and the new one is created afresh: whatever was planted
  // under that name (a link to a file elsewhere, a FIFO that would block the game) is never opened.
  if (::unlink(_temp.c_str()) != 0 && errno != ENOENT)
    return {false, DescribeFileError("removing the stale", _temp, errno)};
  _fd = ::open(_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (_fd < 0) return {false, DescribeFileError("creating", _temp, errno)};
  struct stat info {};
  if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(std::exchange(_fd, -1));
    return {false, QuotedPath(_temp) + " is not a regular file"};
  }
  return {true, {}};
}

FileResult AtomicFileWriter::Write(std::span<const uint8_t> bytes) {
  if (_fd < 0) return {false, "writing to a file that is not open"};
  if (_failed) return {false, "writing to " + QuotedPath(_temp) + " after an earlier error"};
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked: with 10 bytes and a first return of 6, the next call
    // offers the last 4. An interrupted call wrote nothing and is repeated with the same range.
    ssize_t n = ::write(_fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      _failed = true;
      return {false, DescribeFileError("writing", _temp, errno)};
    }
    done += static_cast<std::size_t>(n);
  }
  return {true, {}};
}

FileResult AtomicFileWriter::Commit() {
  if (_fd < 0) return {false, "committing a file that is not open"};
  if (_failed) {
    Abort();
    return {false, "not replacing " + QuotedPath(_target) + ": an earlier write failed"};
  }
  // The data must be on disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (::fsync(_fd) != 0) {
    FileResult r{false, DescribeFileError("syncing", _temp, errno)};
    Abort();
    return r;
  }
  // From here Abort would return at once, so the error paths below unlink the temporary file
  // themselves.
  int fd = std::exchange(_fd, -1);
  if (::close(fd) != 0) {
    FileResult r{false, DescribeFileError("closing", _temp, errno)};
    ::unlink(_temp.c_str());
    return r;
  }
  if (::rename(_temp.c_str(), _target.c_str()) != 0) {
    FileResult r{false, DescribeFileError("renaming over", _target, errno)};
    ::unlink(_temp.c_str());
    return r;
  }
  // The target is already replaced by now; an error here means the rename may not survive a crash,
  // not that the old content is back.
  return SyncDirectory(_target.parent_path());
}

void AtomicFileWriter::Abort() {
  // After a successful Commit this is the way out, so the destructor does not touch the renamed
  // file.
  if (_fd < 0) return;
  ::close(std::exchange(_fd, -1));
  ::unlink(_temp.c_str());
}

}  // namespace borvak
