// The commit the build was made from, for --version. It is defined in a
// source generated at every build (cmake/VexaCommit.cmake), the only file a
// new commit recompiles.
#pragma once

namespace Engine::detail {

/// The checkout's short commit hash, or "unknown" for a build outside git.
const char* BuildCommit();

} // namespace Engine::detail
