// Image fill settings, kept within their ranges.
#include "Engine/Ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Keeps the fill origin valid for its method: going from Radial360 at origin 3 to Horizontal,
// which has two origins, resets it to 0, while origin 1 would stay.
int OriginCount(FillMethod method) { return method == FillMethod::Radial360 ? 4 : 2; }
} // namespace

void Image::SetFillMethod(FillMethod method) {
  m_fillMethod = method;
  if (m_fillOrigin >= OriginCount(method)) m_fillOrigin = 0;
}

void Image::SetFillOrigin(int origin) {
  if (origin >= 0 && origin < OriginCount(m_fillMethod)) m_fillOrigin = origin;
}

// NaN needs its own test because every ordered comparison with it is false, so clamping wouldn't
// bring it into range.
void Image::SetFillAmount(float amount) { m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

} // namespace Engine
