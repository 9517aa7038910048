// Template group registration.
#include "Framework/_EmptyGroup.h"

#include "Framework/Pool.h"

namespace Vexa {

void _EmptyGroup::LocateGroup() { Pool::Set<_EmptyGroup>(this); }


} // namespace Vexa
