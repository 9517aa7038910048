// Random programs of object lifetime operations (see LifetimeProgram.h): the
// world after every frame equals the model of the tree, and the sanitizers
// see no freed memory used.
#include "FuzzSupport.h"
#include "LifetimeProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  VexaLifetime::Program(data, size, [](const std::string& fault) { VexaFuzz::Fail(fault); }).Run();
  return 0;
}
