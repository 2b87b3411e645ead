#include "platform/save/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/save/atomic_file_writer.h"

namespace borvak {

namespace {

std::string Describe(const char* action, const std::filesystem::path& path, int err) {
  return std::string(action) + " '" + path.string() + "' failed: " + std::strerror(err);
}

std::string Quoted(const std::filesystem::path& path) {
  std::string s = "'";
  s += path.string();
  s += "'";
  return s;
}

}  // namespace

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileReadResult result;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = Describe("opening", path, errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = Describe("checking", path, errno);
    ::close(fd);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = Quoted(path) + " is not a regular file";
    ::close(fd);
    return result;
  }
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    result.error = Quoted(path) + " is " + std::to_string(info.st_size) + " bytes, limit " +
                   std::to_string(maxBytes);
    ::close(fd);
    return result;
  }
  result.bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  // Read to the end of file, not just st_size: the file may have grown since, but never past the limit.
  uint8_t tail[4096];
  while (true) {
    bool intoTail = done >= result.bytes.size();
    uint8_t* dst = intoTail ? tail : result.bytes.data() + done;
    std::size_t room = intoTail ? sizeof(tail) : result.bytes.size() - done;
    ssize_t n = ::read(fd, dst, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = Describe("reading", path, errno);
      result.bytes.clear();
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    if (intoTail) {
      if (done + static_cast<std::size_t>(n) > maxBytes) {
        result.error = Quoted(path) + " grew beyond the limit of " + std::to_string(maxBytes) + " bytes";
        result.bytes.clear();
        ::close(fd);
        return result;
      }
      result.bytes.insert(result.bytes.end(), tail, tail + n);
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  result.bytes.resize(done);
  result.ok = true;
  return result;
}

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

FileResult CopyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to, std::size_t maxBytes) {
  FileReadResult source = ReadWholeFile(from, maxBytes);
  if (!source.ok) return {false, source.error};
  return WriteWholeFile(to, source.bytes);
}

}  // namespace borvak
