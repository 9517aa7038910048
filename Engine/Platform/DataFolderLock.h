// One game per data folder: an advisory lock (flock) on the folder's lock
// file, taken without waiting and held until the process ends, with the
// holder's process id written in the file so a refused start can name it.
// Reading the folder never takes it.
#pragma once
#include <optional>
#include <string>

namespace Engine {

namespace DataFolderLock {
inline constexpr const char* FileName = "vexa.lock";

// Takes the lock of `folder` for this process (letting go of one it held
// before). Nothing on success; otherwise one line naming the folder and the
// process that holds it, or why the lock file cannot be used.
std::optional<std::string> Acquire(const std::string& folder);
} // namespace DataFolderLock

} // namespace Engine
