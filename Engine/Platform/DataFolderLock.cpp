// The lock file: opened (created when missing), locked with flock without
// blocking, and this process's id written into it.
#include "Engine/Platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace Engine::DataFolderLock {
namespace {
int& HeldFd() {
  static int fd = -1;
  return fd;
}

// The process id the holder wrote, or "unknown" (it may not have yet).
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  std::string id = n > 0 ? std::string(text, static_cast<std::size_t>(n)) : "";
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  const bool digits = !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
  return digits ? id : "unknown";
}
} // namespace

std::optional<std::string> Acquire(const std::string& folder) {
  if (HeldFd() >= 0) {
    close(HeldFd());
    HeldFd() = -1;
  }
  const std::string path = (std::filesystem::path(folder) / FileName).string();
  const std::string quoted = "\"" + folder + "\"";
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return "Data folder " + quoted + ": the lock file cannot be opened: " + std::strerror(errno);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    std::string line = error == EWOULDBLOCK
                           ? "Data folder " + quoted + " is in use by another game (process " + HolderOf(fd) + ")"
                           : "Data folder " + quoted + ": the lock file cannot be locked: " + std::strerror(error);
    close(fd);
    return line;
  }
  const std::string id = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) != 0 || pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size())) {
    // The lock holds all the same; only the id a refused start names is missing.
  }
  HeldFd() = fd;
  return std::nullopt;
}

} // namespace Engine::DataFolderLock
