// Drawing helpers shared by the immediate-mode GUI and the retained-UI
// painter: colours for draw lists, textured or flat rectangles, and text
// aligned (and optionally word-wrapped) within a rectangle. Engine-internal.
#pragma once
#include "Engine/Math/Color.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/Text.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <memory>
#include <string_view>

namespace Engine {

ImU32 ToImColor(Color c);
inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Horizontal and vertical share of the free space before the text (0, 0.5 or 1).
ImVec2 AnchorFactors(TextAnchor anchor);

// The texture over `area` (rows of the texture from the bottom), tinted.
void DrawTexture(ImDrawList& list, const ImRect& area, const std::shared_ptr<Texture>& texture, Color tint);
// Each line of `text` placed by `anchor` within `area`; with `wrap`, lines
// longer than the area break between words.
void DrawAlignedText(ImDrawList& list, const ImRect& area, std::string_view text, float size, TextAnchor anchor,
                     Color color, bool wrap, const ImVec4* clip);

} // namespace Engine
