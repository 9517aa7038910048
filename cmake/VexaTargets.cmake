# Helpers shared by the target definitions.

# Our own code builds clean with -Wall -Wextra.
function(vexa_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The installed libraries and programs keep no path of the machine they were
# built on: their debug information and file names are relative to the
# checkout (or the build tree).
function(vexa_relocatable target)
  target_compile_options(${target} PRIVATE
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endfunction()

# Reads the markers a test or benchmark source carries on a line of its own
# (shell tests write them after "# " instead of "// "):
#   // vexa-test: labels=threads,slow   ctest labels (the TSan run takes "threads")
#   // vexa-test: timeout=600           ctest timeout in seconds (default 300)
#   // vexa-test: alloc-counter         link the counting global allocator
function(vexa_read_markers source out_labels out_timeout out_alloc)
  file(STRINGS ${source} markers REGEX "^(//|#) vexa-test: ")
  set(labels "")
  set(timeout 300)
  set(alloc OFF)
  foreach(m ${markers})
    if(m MATCHES "labels=([a-z0-9_,-]+)")
      string(REPLACE "," ";" l "${CMAKE_MATCH_1}")
      list(APPEND labels ${l})
    endif()
    if(m MATCHES "timeout=([0-9]+)")
      set(timeout ${CMAKE_MATCH_1})
    endif()
    if(m MATCHES "alloc-counter")
      set(alloc ON)
    endif()
  endforeach()
  set(${out_labels} "${labels}" PARENT_SCOPE)
  set(${out_timeout} ${timeout} PARENT_SCOPE)
  set(${out_alloc} ${alloc} PARENT_SCOPE)
endfunction()

# The commit the build is made from, for --version: a one-function source
# (generated/VexaCommit.cpp) refreshed at every build and compiled into the
# engine library, so a new commit recompiles that file alone and relinks only
# what links the engine statically.
function(vexa_commit_source target)
  set(source ${PROJECT_BINARY_DIR}/generated/VexaCommit.cpp)
  add_custom_target(vexa_commit
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DOUT=${source} -P ${PROJECT_SOURCE_DIR}/cmake/VexaCommit.cmake
    BYPRODUCTS ${source} VERBATIM)
  add_dependencies(${target} vexa_commit)
  target_sources(${target} PRIVATE ${source})
endfunction()
