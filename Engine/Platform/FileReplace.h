// Replacing a file's content as a whole, for tools that edit files in place
// (configuration assets): the new text goes to a temporary file beside the
// file a path leads to (links followed), takes that file's mode and owner,
// and is renamed over it; on any failure the temporary file is removed and
// the file is as it was.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// One line naming the file and the reason.
class FileReplaceError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The file a path leads to once every link is followed (the path itself when
// it does not exist yet).
std::string FileBehindLinks(const std::string& path);

// Writes `text` as the content of the file at `path` (created with mode 0644
// less the umask when missing). Throws FileReplaceError.
void ReplaceFileContent(const std::string& path, std::string_view text);

} // namespace Engine
