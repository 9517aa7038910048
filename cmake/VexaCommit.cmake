# Writes OUT (a source defining Engine::detail::BuildCommit) with the
# checkout's short commit, "unknown" outside a git checkout, touching it only
# when the text changes so that a build without a new commit recompiles
# nothing. Run at every build:
#   cmake -DSOURCE=dir -DOUT=file -P VexaCommit.cmake
execute_process(COMMAND git -C "${SOURCE}" rev-parse --short=12 HEAD
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
set(text "// Generated at build time by cmake/VexaCommit.cmake.
#include \"Engine/Platform/detail/BuildCommit.h\"

const char* Engine::detail::BuildCommit() { return \"${commit}\"; }
")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
