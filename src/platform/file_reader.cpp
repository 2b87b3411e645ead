/*
 * Reads a whole regular file into bytes or text under a size limit, and reports failures as
 * messages that name the path. Both public functions go through ReadInto and differ only in the
 * buffer they fill. The size is checked when the file is opened and again for whatever arrives
 * beyond it.
 */
#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/byte_text.h"

namespace borvak {

std::string ShownPath(const std::filesystem::path& path) { return EscapeBytes(path.native()); }

namespace {

// Closes the descriptor on every way out of ReadInto; copying is ruled out so that it is closed
// only once.
class Fd {
 public:
  explicit Fd(int fd) : _fd(fd) {}
  ~Fd() {
    if (_fd >= 0) ::close(_fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return _fd; }

 private:
  int _fd;
};

// Empty on success, else the error.
template <class Buffer>
std::string ReadInto(const std::filesystem::path& path, std::size_t maxBytes, Buffer& out) {
  const std::string shown = ShownPath(path);
  // Not blocking: opening a FIFO would otherwise wait for a writer before it could be refused.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) return shown + ": cannot open the file (" + std::strerror(errno) + ")";
  struct stat info {};
  // Asks about the open descriptor, not the path, so the checks hold for the very file that is
  // read even if the path is replaced meanwhile.
  if (::fstat(fd.Get(), &info) != 0) return shown + ": cannot open the file (" + std::strerror(errno) + ")";
  if (!S_ISREG(info.st_mode)) return shown + ": not a regular file";
  if (static_cast<uint64_t>(info.st_size) > maxBytes)
    return shown + ": " + std::to_string(info.st_size) + " bytes, more than the limit of " + std::to_string(maxBytes);
  out.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  // Read to the end of file, not just st_size: the file may have grown since, but never past the limit.
  uint8_t tail[4096];
  while (true) {
    // While the sized buffer has room, data goes straight into it; after that, into tail. A
    // 10-byte file fills the buffer, then one more read into tail returns 0 and ends the loop. An
    // empty file starts with tail.
    const bool intoTail = done >= out.size();
    void* dst = intoTail ? static_cast<void*>(tail) : static_cast<void*>(out.data() + done);
    const std::size_t room = intoTail ? sizeof(tail) : out.size() - done;
    const ssize_t n = ::read(fd.Get(), dst, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.clear();
      return shown + ": read failed (" + std::strerror(errno) + ")";
    }
    if (n == 0) break;
    if (intoTail) {
      if (done + static_cast<std::size_t>(n) > maxBytes) {
        out.clear();
        return shown + ": grew beyond the limit of " + std::to_string(maxBytes) + " bytes while being read";
      }
      out.insert(out.end(), tail, tail + n);
    }
    done += static_cast<std::size_t>(n);
  }
  // Cuts off the unfilled end when the file shrank after its size was taken.
  out.resize(done);
  return {};
}

}  // namespace

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileReadResult result;
  result.error = ReadInto(path, maxBytes, result.bytes);
  // An empty message is the only sign of success; an empty file therefore succeeds with no bytes.
  result.ok = result.error.empty();
  return result;
}

TextFileResult ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
  TextFileResult result;
  result.error = ReadInto(path, maxBytes, result.text);
  result.ok = result.error.empty();
  return result;
}

}  // namespace borvak
