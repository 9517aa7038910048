// UI texts: a string drawn with a font size, a colour and an alignment within
// the element's rectangle.
#pragma once
#include "Engine/Ui/Graphic.h"

#include <string>

namespace Engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text final : public ComponentOf<Text, Graphic> {
public:
  Text() = default;
  explicit Text(std::string text) : m_text(std::move(text)) {}

  const std::string& text() const { return m_text; }
  void SetText(std::string text) { m_text = std::move(text); }
  int fontSize() const { return m_fontSize; }
  // Kept at 1 or more.
  void SetFontSize(int size) { m_fontSize = size < 1 ? 1 : size; }
  TextAnchor alignment() const { return m_alignment; }
  void SetAlignment(TextAnchor anchor) { m_alignment = anchor; }
  // Drawn first, two pixels (at the canvas scale) down and to the right;
  // a clear colour (the default) draws no shadow.
  Color shadowColor() const { return m_shadow; }
  void SetShadowColor(Color color) { m_shadow = color; }

private:
  std::string m_text;
  int m_fontSize = 14;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
  Color m_shadow{0, 0, 0, 0};
};

} // namespace Engine
