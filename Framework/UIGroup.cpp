// UI group registration.
#include "Framework/UIGroup.h"

#include "Framework/Pool.h"

namespace Vexa {

void UIGroup::LocateGroup() { Pool::Set<UIGroup>(this); }


} // namespace Vexa
