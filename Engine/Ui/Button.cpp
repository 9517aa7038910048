// Button clicks.
#include "Engine/Ui/Button.h"

namespace Engine {

bool Button::Click() {
  if (!m_interactable || !IsActiveAndEnabled()) return false;
  m_onClick.Invoke(this);
  return true;
}

} // namespace Engine
