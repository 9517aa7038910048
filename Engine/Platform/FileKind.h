// What kind of thing a path names, so a FIFO, a directory or a device given
// where a file is expected is refused at once instead of blocking a read for
// ever or being handled as a damaged file.
#pragma once
#include <optional>
#include <string>

namespace Engine {

// Nothing when `path` is missing or a regular file (symbolic links
// followed); otherwise "is a FIFO, not a file" (a directory, a device, a
// socket) for an error line that names the path before it.
std::optional<std::string> NotARegularFile(const std::string& path);

} // namespace Engine
