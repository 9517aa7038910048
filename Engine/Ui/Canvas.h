// Canvases: the root of a screen-space UI tree. A root canvas covers the
// screen: it sizes its RectTransform to the screen divided by the scale factor
// and scales its Transform by that factor, so UI units become pixels. Graphics
// under it draw in hierarchy order (later siblings and children on top);
// canvases draw by sorting order.
#pragma once
#include "Engine/Core/Component.h"

#include <vector>

namespace Engine {

class Graphic;
class RectTransform;

class Canvas final : public ComponentOf<Canvas> {
public:
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }
  // The canvas scaler's factor when the object has an enabled one, else the
  // canvas's own (default 1).
  float scaleFactor() const;
  // Non-positive or non-finite values are ignored.
  void SetScaleFactor(float factor);

  // A canvas whose parent holds no RectTransform.
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;
  // Places a root canvas over the screen at the current scale factor.
  void SyncToScreen() const;

  // Appends the active, enabled graphics under this canvas in draw order
  // (first drawn first); a disabled nested canvas hides its subtree.
  void CollectGraphics(std::vector<Graphic*>& out) const;

private:
  int m_sortingOrder = 0;
  float m_scaleFactor = 1.0f;
};

} // namespace Engine
