// Pins loaded DRI driver modules with RTLD_NODELETE.
#include "support/KeepDrivers.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace VexaTest {

// Reopens each loaded library whose path contains "_dri.so" without loading new ones, so it must
// run after the drivers are in, and returns how many were pinned.
int KeepGraphicsDriversLoaded() {
  int pinned = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* count) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so") &&
            dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
          ++*static_cast<int*>(count);
        return 0;
      },
      &pinned);
  return pinned;
}

} // namespace VexaTest
