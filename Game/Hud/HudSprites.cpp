// Shapes as signed distances in pixels (negative inside), turned into alpha.
#include "Game/Hud/HudSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Vexa::HudSprites {

namespace {
using Distance = std::function<float(float x, float y)>;

// Painted when first drawn (never in a headless run).
std::shared_ptr<Engine::Sprite> Draw(const std::string& name, int w, int h, Distance distance) {
  // Captures by value, since the painter may run long after Draw has returned.
  auto paint = [w, h, distance = std::move(distance)] {
    // Filling with 255 makes every pixel white; the loop then writes only the alpha byte.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Sampled at the pixel's centre. An edge through the centre gives alpha 0.5, stored as
        // 128; half a pixel inside is opaque and half a pixel outside is clear, so edges are one
        // pixel soft.
        const float a =
            std::clamp(0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
        rgba[static_cast<std::size_t>((y * w + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(a * 255));
      }
    return rgba;
  };
  return Engine::Sprite::Create(std::make_shared<Engine::Texture>(name, w, h, Engine::Texture::Painter(paint)));
}

float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
  // Folds the point into one quarter and measures from the box shrunk by r. The half sizes hx and
  // hy therefore include the rounding: with hx = hy = 63 and r = 28, a point 63 right of the
  // centre gives 28 - 28 = 0, on the edge.
  const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float Capsule(float x, float y, float cx, float y0, float y1, float r) {
  // The nearest point on the vertical segment; y0 must not exceed y1. The round ends reach r
  // beyond both.
  const float cy = std::clamp(y, y0, y1);
  return std::hypot(x - cx, y - cy) - r;
}

constexpr int kSize = 128;
constexpr float kHalf = kSize / 2.0f;
} // namespace

std::shared_ptr<Engine::Sprite> Disc() {
  // One pixel short of the texture's border, so the soft edge is not cut off.
  return Draw("Disc", kSize, kSize, [](float x, float y) { return std::hypot(x - kHalf, y - kHalf) - (kHalf - 1); });
}

std::shared_ptr<Engine::Sprite> Ring(float thickness) {
  // The default 0.22 gives radii of 63 and about 49.
  const float outer = kHalf - 1, inner = outer * (1 - thickness);
  return Draw("Ring", kSize, kSize, [=](float x, float y) {
    const float r = std::hypot(x - kHalf, y - kHalf);
    // The larger distance keeps only what lies inside the outer circle and outside the inner one.
    return std::max(r - outer, inner - r);
  });
}

std::shared_ptr<Engine::Sprite> RoundedBox() {
  return Draw("RoundedBox", kSize, kSize, [](float x, float y) { return Box(x, y, kHalf, kHalf, kHalf - 1, kHalf - 1, 28); });
}

std::shared_ptr<Engine::Sprite> RoundedOutline() {
  return Draw("RoundedOutline", kSize, kSize, [](float x, float y) {
    const float d = Box(x, y, kHalf, kHalf, kHalf - 1, kHalf - 1, 28);
    // Negative only where d lies between -9 and 0, which leaves a band 9 pixels wide inside the
    // box's edge.
    return std::max(d, -d - 9);
  });
}

std::shared_ptr<Engine::Sprite> Hand() {
  // Rows run from the bottom: the palm below, the index finger up to the top.
  return Draw("Hand", kSize, kSize, [](float x, float y) {
    const float finger = Capsule(x, y, 52, 60, 112, 13);
    const float palm = Box(x, y, 66, 38, 34, 30, 16);
    const float knuckles = Capsule(x, y, 80, 50, 66, 11);
    const float thumb = Capsule(x, y, 26, 30, 52, 10);
    // The smallest distance joins the parts into one silhouette.
    return std::min({finger, palm, knuckles, thumb});
  });
}

std::shared_ptr<Engine::Sprite> Star() {
  // The distance to the nearest edge of the ten-cornered outline, negative inside.
  constexpr float kPi = 3.14159265f;
  float corners[10][2];
  for (int i = 0; i < 10; ++i) {
    // Even corners are the points, odd ones the notches between them, 36 degrees apart starting
    // straight up.
    const float r = (i % 2 == 0 ? kHalf - 2 : (kHalf - 2) * 0.45f);
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    corners[i][0] = kHalf + r * std::cos(a);
    corners[i][1] = kHalf + r * std::sin(a) - 4;
  }
  return Draw("Star", kSize, kSize, [corners](float x, float y) {
    float nearest = 1e9f;
    bool inside = false;
    // j trails i by one, starting at 9, so the edge from the last corner to the first closes the
    // outline.
    for (int i = 0, j = 9; i < 10; j = i++) {
      const float ax = corners[j][0], ay = corners[j][1], bx = corners[i][0], by = corners[i][1];
      const float ex = bx - ax, ey = by - ay;
      // Clamped so that the nearest point stays on the edge rather than on its extended line.
      const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      nearest = std::min(nearest, std::hypot(x - ax - t * ex, y - ay - t * ey));
      // Each edge crossed to the right of the point flips inside. The uneven comparison counts a
      // shared corner once and skips level edges, so ey is never zero in the division.
      if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
    }
    return inside ? -nearest : nearest;
  });
}

std::shared_ptr<Engine::Sprite> Gear() {
  return Draw("Gear", kSize, kSize, [](float x, float y) {
    const float r = std::hypot(x - kHalf, y - kHalf);
    // Eight waves around the circle; multiplying by 3 and clamping flattens them into teeth with
    // steep sides.
    const float teeth = std::clamp(std::cos(8 * std::atan2(y - kHalf, x - kHalf)) * 3, -1.0f, 1.0f);
    // The rim moves between radius 40 in the gaps and 60 on the teeth; the next line cuts a hole
    // of radius 20.
    const float wheel = r - (kHalf - 14 + 10 * teeth);
    return std::max(wheel, 20 - r);
  });
}

} // namespace Vexa::HudSprites
