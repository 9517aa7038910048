// The clipboard over the installed backend, or in memory.
#include "Engine/Platform/Clipboard.h"

namespace Engine {

namespace {
// Routes clipboard text through two optional functions held in one process-wide state. SetText
// keeps its own copy even when a setter is installed, so GetText can return that copy whenever no
// getter is set.
struct ClipboardState {
  std::string text;
  Clipboard::Setter set;
  Clipboard::Getter get;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}
} // namespace

void Clipboard::SetText(std::string_view text) {
  ClipboardState& s = State();
  s.text = std::string(text);
  if (s.set) s.set(s.text);
}

std::string Clipboard::GetText() {
  ClipboardState& s = State();
  return s.get ? s.get() : s.text;
}

void Clipboard::SetBackend(Setter set, Getter get) {
  State().set = std::move(set);
  State().get = std::move(get);
}

} // namespace Engine
