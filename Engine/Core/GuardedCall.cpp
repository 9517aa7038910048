// Logging of what a guarded call caught.
#include "Engine/Core/GuardedCall.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

namespace Engine {

void LogThrown(const std::exception_ptr& error, const Object* context) {
  try {
    std::rethrow_exception(error);
  } catch (const DeadHandleError& e) {
    Log::Error(e.what(), context); // a fault of the calling code, not an exception of its own
  } catch (const std::exception& e) {
    Log::Exception(e, context);
  } catch (...) {
    Log::Exception("unknown exception (a thrown value that is not a std::exception)", context);
  }
}

} // namespace Engine
