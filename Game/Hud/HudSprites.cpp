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

// Samples the distance at each pixel's centre and writes only alpha; the colour bytes keep their
// initial 255, which leaves the shape white for tinting.
std::shared_ptr<Engine::Sprite> Draw(const std::string& name, int w, int h, const Distance& distance) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The edge fades over one pixel: a distance of -0.5 or less is opaque, 0 gives half alpha
      // (128) and 0.5 or more is clear.
      const float a = std::clamp(0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
      rgba[static_cast<std::size_t>((y * w + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  return Engine::Sprite::Create(std::make_shared<Engine::Texture>(name, w, h, std::move(rgba)));
}

// Measures to a box shrunk by r, then subtracts r, which rounds the corners without changing the
// outer size. With half size 63 and r 28 the centre gives -35 - 28 = -63.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Distance to the nearest point of a vertical segment, less the radius. y0 must not exceed y1, as
// std::clamp requires.
float Capsule(float x, float y, float cx, float y0, float y1, float r) {
  const float cy = std::clamp(y, y0, y1);
  return std::hypot(x - cx, y - cy) - r;
}

constexpr int kSize = 128;
constexpr float kHalf = kSize / 2.0f;
} // namespace

std::shared_ptr<Engine::Sprite> Disc() {
  // The radius stops a pixel short of the texture's border so the soft edge isn't cut off.
  return Draw("Disc", kSize, kSize, [](float x, float y) { return std::hypot(x - kHalf, y - kHalf) - (kHalf - 1); });
}

std::shared_ptr<Engine::Sprite> Ring(float thickness) {
  const float outer = kHalf - 1, inner = outer * (1 - thickness);
  return Draw("Ring", kSize, kSize, [=](float x, float y) {
    const float r = std::hypot(x - kHalf, y - kHalf);
    // The larger distance keeps only what is inside the outer circle and outside the inner one. At
    // 0.22 the inner radius is 63 * 0.78, about 49.
    return std::max(r - outer, inner - r);
  });
}

std::shared_ptr<Engine::Sprite> RoundedBox() {
  return Draw("RoundedBox", kSize, kSize, [](float x, float y) { return Box(x, y, kHalf, kHalf, kHalf - 1, kHalf - 1, 28); });
}

std::shared_ptr<Engine::Sprite> RoundedOutline() {
  return Draw("RoundedOutline", kSize, kSize, [](float x, float y) {
    const float d = Box(x, y, kHalf, kHalf, kHalf - 1, kHalf - 1, 28);
    // Keeps points at most 9 pixels deep inside the box: at d = -4.5 both terms are -4.5, while at
    // d = -20 the second is 11 and the pixel is clear.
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
    // The smallest distance joins the overlapping parts into one silhouette with no inner edges.
    return std::min({finger, palm, knuckles, thumb});
  });
}

} // namespace Vexa::HudSprites
