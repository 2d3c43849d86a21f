/*
 * Reads files whole and replaces them by writing a temporary neighbour and renaming it over the
 * target. Failures come back as a status or a text built by describe from errno, so errno has to
 * be captured before any cleanup call runs. FdGuard closes descriptors on early returns, and
 * sync_folder makes a finished rename durable.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace gostop::platform {
namespace {

std::string describe(const std::string& what, const std::filesystem::path& path, int err) {
  return what + " " + path.string() + ": " + std::strerror(err);
}

// Closes a descriptor when it leaves scope unless released.
class FdGuard {
 public:
  explicit FdGuard(int fd) : fd_(fd) {}
  FdGuard(const FdGuard&) = delete;
  FdGuard& operator=(const FdGuard&) = delete;
  ~FdGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Passes ownership to the caller. The -1 keeps the destructor from closing a number that the
  // system may already have given to another file.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// A single write may take fewer bytes than asked, so this loops over the rest: if 4 of 10 bytes
// are taken, the next call offers the remaining 6.
bool write_all(int fd, std::string_view content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void sync_folder(const std::filesystem::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: some file systems refuse to sync a folder
  ::close(fd);
}

}  // namespace

FileContent read_whole_file(const std::filesystem::path& file) {
  FileContent result;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is told apart because load_json_object treats it as an empty store, while
    // other failures lead to the file being moved aside.
    if (errno == ENOENT) {
      result.status = FileContent::Status::missing;
    } else {
      result.status = FileContent::Status::unreadable;
      result.error = describe("cannot open", file, errno);
    }
    return result;
  }
  FdGuard guard(fd);
  std::vector<char> chunk(16384);
  for (;;) {
    ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = FileContent::Status::unreadable;
      result.error = describe("cannot read", file, errno);
      // Drops what was read before the failure, so that partial content is not taken for the file.
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    result.bytes.append(chunk.data(), static_cast<std::size_t>(n));
  }
  result.status = FileContent::Status::ok;
  return result;
}

std::optional<std::string> write_file_atomically(const std::filesystem::path& file, std::string_view content,
                                                 mode_t mode) {
  std::filesystem::path dir = file.parent_path();
  // A bare name such as "a.json" has an empty parent path, which open would not accept as a
  // folder.
  if (dir.empty()) dir = ".";
  // The temporary file sits beside the target because rename cannot cross file systems. mkostemp
  // fills in the X's in place, hence the writable, null-terminated copy.
  std::string temp_name = file.string() + ".tmp-XXXXXX";
  std::vector<char> temp(temp_name.begin(), temp_name.end());
  temp.push_back('\0');
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return describe("cannot create a temporary file for", file, errno);
  FdGuard guard(fd);
  const std::filesystem::path temp_path(temp.data());
  auto fail = [&](const std::string& what) {
    // Saved first, as close and unlink may overwrite errno.
    int err = errno;
    ::close(guard.release());
    ::unlink(temp_path.c_str());
    return describe(what, file, err);
  };
  // mkostemp creates the file with mode 0600; fchmod ignores the umask, so the file gets exactly
  // `mode`.
  if (::fchmod(fd, mode) != 0) return fail("cannot set the mode of the temporary file for");
  if (!write_all(fd, content)) return fail("cannot write");
  // The bytes must reach the disk before the rename, or a crash could leave the new name pointing
  // at incomplete content.
  if (::fsync(fd) != 0) return fail("cannot flush");
  // Released before closing, so the guard does not close the descriptor again even when close
  // reports an error.
  if (::close(guard.release()) != 0) {
    int err = errno;
    ::unlink(temp_path.c_str());
    return describe("cannot close", file, err);
  }
  if (::rename(temp_path.c_str(), file.c_str()) != 0) {
    int err = errno;
    ::unlink(temp_path.c_str());
    return describe("cannot replace", file, err);
  }
  sync_folder(dir);
  return std::nullopt;
}

std::optional<std::string> create_private_directories(const std::filesystem::path& dir) {
  if (dir.empty()) return std::nullopt;
  std::filesystem::path current;
  // Tries the prefixes from the top: "/a/b" is handled as "/", "/a" and "/a/b", so a parent exists
  // before its child is made.
  for (const auto& part : dir) {
    current /= part;
    struct stat st {};
    if (::stat(current.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return current.string() + " exists and is not a folder";
      continue;
    }
    if (errno != ENOENT) return describe("cannot look at", current, errno);
    // EEXIST is tolerated because another process may create the folder between the stat and the
    // mkdir.
    if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST) return describe("cannot create", current, errno);
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> keep_aside_as_bad(const std::filesystem::path& file, std::string* error) {
  std::filesystem::path bad = file;
  bad += ".bad";
  if (::rename(file.c_str(), bad.c_str()) != 0) {
    if (error) *error = describe("cannot move aside", file, errno);
    return std::nullopt;
  }
  sync_folder(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
  return bad;
}

}  // namespace gostop::platform
