// Materials: a named colour that renderers share. Renderers hold a
// std::shared_ptr<Material>, so one material asset colours many objects and a
// change to it shows on all of them.
#pragma once
#include "Engine/Math/Color.h"

#include <string>

namespace Engine {

class Material {
public:
  Material() = default;
  explicit Material(std::string name, Color color = Color::White()) : m_name(std::move(name)), m_color(color) {}

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  Color color() const { return m_color; }
  void SetColor(Color color) { m_color = color; }

private:
  std::string m_name;
  Color m_color = Color::White();
};

} // namespace Engine
