// Whole-file replacement through a temporary file in the target's folder.
#include "Engine/Platform/FileReplace.h"
#include "Engine/Text/Concat.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {
namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
  // mkstemp writes the chosen name over the X's of m_path, so the member must hold its own copy.
  // On failure the path is cleared and the destructor has nothing to remove.
  explicit TemporaryFile(std::string pattern) : m_path(std::move(pattern)) {
    m_fd = ::mkstemp(m_path.data());
    if (m_fd < 0) m_path.clear();
  }
  ~TemporaryFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_path.empty()) ::unlink(m_path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Fd() const { return m_fd; }
  const std::string& Path() const { return m_path; }
  // The descriptor is forgotten before closing, so the destructor cannot close it a second time
  // even when this close fails. The result matters because some write errors are reported only
  // here.
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }
  void Kept() { m_path.clear(); }

private:
  std::string m_path;
  int m_fd = -1;
};

// write may take only part of the text, so the rest is offered again until none is left; a call
// interrupted by a signal is repeated. Zero bytes written counts as failure, which avoids an
// endless loop.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}
} // namespace

std::string FileBehindLinks(const std::string& path) {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(path, ec);
  return ec ? path : resolved.string();
}

void ReplaceFileContent(const std::string& path, std::string_view text) {
  // rename would replace a symbolic link itself, so the file behind it is the target from here on.
  const std::string target = FileBehindLinks(path);
  struct stat original {};
  const bool exists = ::stat(target.c_str(), &original) == 0;
  if (exists && !S_ISREG(original.st_mode)) throw FileReplaceError("cannot write " + path + ": not a regular file");

  // The temporary file sits in the target's own folder because rename cannot cross file systems.
  const fs::path folder = fs::path(target).parent_path();
  // Concat: GCC 12 -Wrestrict false positive with +
  TemporaryFile temporary((folder / Concat({".", fs::path(target).filename().string(), ".XXXXXX"})).string());
  if (temporary.Fd() < 0) throw FileReplaceError("cannot write " + path + ": " + Reason(errno));
  const auto fail = [&](const std::string& what) {
    // errno is saved first, since building the message may change it.
    const int error = errno;
    throw FileReplaceError("cannot write " + path + ": " + what + ": " + Reason(error));
  };
  if (!WriteAll(temporary.Fd(), text)) fail("writing " + temporary.Path());
  if (exists) {
    if (::fchmod(temporary.Fd(), original.st_mode & 07777) != 0) fail("keeping its mode");
    struct stat made {};
    // The owner is changed only when it differs, because fchown usually needs privileges that an
    // ordinary user lacks.
    if (::fstat(temporary.Fd(), &made) == 0 && (made.st_uid != original.st_uid || made.st_gid != original.st_gid) &&
        ::fchown(temporary.Fd(), original.st_uid, original.st_gid) != 0)
      fail("keeping its owner");
  } else {
    // The umask can be read only by setting it, so it is put back at once. With a mask of 077 the
    // new file gets 0644 & ~077 = 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(temporary.Fd(), 0644 & ~mask) != 0) fail("setting its mode");
  }
  // The content must reach the disk before the rename, or a crash could leave the target's name on
  // an incomplete file.
  if (::fsync(temporary.Fd()) != 0) fail("writing " + temporary.Path());
  if (!temporary.Close()) fail("writing " + temporary.Path());
  if (::rename(temporary.Path().c_str(), target.c_str()) != 0) fail("replacing it");
  // After the rename the temporary name is gone, so the destructor must no longer unlink it.
  temporary.Kept();
}

} // namespace Engine
