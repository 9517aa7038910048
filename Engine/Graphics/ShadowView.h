// The light's view for directional shadows: an orthographic box looking
// along the light that holds every opaque mesh and rope of the frame, as one
// matrix from world space to the light's clip space.
#pragma once
#include "Engine/Graphics/RenderList.h"
#include "Engine/Math/Matrix.h"

namespace Engine {

// False (and `out` untouched) when nothing casts a shadow.
bool FitShadowView(const RenderList& list, Mat4& out);

} // namespace Engine
