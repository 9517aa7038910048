// The engine's own component factories (renderers, particle effects),
// registered with the component registry on its first use.
#pragma once

namespace Engine {

void RegisterBuiltinComponents();

} // namespace Engine
