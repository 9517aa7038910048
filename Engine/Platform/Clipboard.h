// The system clipboard's text. The window installs the desktop's clipboard;
// without one (headless runs, tests) the text is kept in memory.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Clipboard {
public:
  using Setter = std::function<void(const std::string& text)>;
  using Getter = std::function<std::string()>;

  static void SetText(std::string_view text);
  static std::string GetText();
  // Both empty: back to the in-memory clipboard.
  static void SetBackend(Setter set, Getter get);
};

} // namespace Engine
