// Buttons: a click event raised when a press and its release land on the
// button (or on a graphic under it in the hierarchy), while the button is
// active, enabled and interactable.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/UiEvent.h"

namespace Engine {

class Button final : public ComponentOf<Button> {
public:
  bool interactable() const { return m_interactable; }
  void SetInteractable(bool on) { m_interactable = on; }

  UiEvent& onClick() { return m_onClick; }
  const UiEvent& onClick() const { return m_onClick; }

  // Raises the click when the button can take it; returns whether it did.
  bool Click();

private:
  UiEvent m_onClick;
  bool m_interactable = true;
};

} // namespace Engine
