// Small pieces for building scenes by code: a child object, a UI rectangle
// anchored in its parent, an image and a text label on a rectangle.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Text.h"

namespace Vexa::SceneBuilding {

Engine::GameObject* Child(const char* name, Engine::Transform& parent);
// A UI rectangle anchored at `anchor` of its parent, its centre `offset` away.
Engine::RectTransform* Rect(const char* name, Engine::Transform& parent, Engine::Vec2 anchor, Engine::Vec2 offset,
                            Engine::Vec2 size);
Engine::Image* AddImage(Engine::RectTransform& r, Engine::Color color, bool takesPresses);
// A label filling `parent`, centred; it takes no presses.
Engine::Text* AddLabel(Engine::RectTransform& parent, const char* name, const char* text, int size,
                       Engine::Color color);

} // namespace Vexa::SceneBuilding
