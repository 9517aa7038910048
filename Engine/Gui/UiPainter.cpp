// Retained UI painting: canvas order, image fills, texts, button feedback.
#include "Engine/Gui/UiPainter.h"

#include "Engine/Graphics/SceneWalk.h"
#include "Engine/Gui/GuiDraw.h"
#include "Engine/Gui/GuiTextures.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Text.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
// Turns the active canvases of a world into triangles and text in one draw list. Paint collects
// and sorts the root canvases, then hands each graphic to PaintImage or PaintText by its dynamic
// type; other types draw nothing. PaintImage describes every fill as a few points in unit
// coordinates, which Placement maps to both screen and texture positions and FillFan writes as
// triangles. ToTopLeft flips the UI's bottom-up rectangles for the top-down draw list, and
// Feedback adjusts colours for button state.
constexpr float kPi = std::numbers::pi_v<float>;

// A point of the image in unit coordinates: s from the left, t from the bottom.
struct UnitPoint {
  float s, t;
};

// Where the ray from the centre at `angle` (radians, counter-clockwise from
// the right) leaves the unit square.
UnitPoint OnSquare(float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  // Scales the longer component to 0.5 so the point lands on an edge. At 45 degrees both
  // components are about 0.707, k is 0.707 and the result is the corner (1, 1). Sine and cosine
  // are never both zero, so the divisor stays positive.
  const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * k, 0.5f + dy * k};
}

// Fan of the radial fill: centre, then the boundary from the origin's
// direction through every corner passed, to the end of the sweep.
int RadialFan(int origin, bool clockwise, float amount, std::array<UnitPoint, 8>& out) {
  const float start = -kPi / 2.0f + static_cast<float>(origin) * (kPi / 2.0f); // bottom, right, top, left
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 2.0f * kPi;
  int n = 0;
  out[static_cast<std::size_t>(n++)] = {0.5f, 0.5f};
  out[static_cast<std::size_t>(n++)] = OnSquare(start);
  // Corners sit at odd multiples of 45 degrees; walk those within the sweep.
  float offset = std::fmod(dir * (kPi / 4.0f - start), kPi / 2.0f);
  // fmod keeps the sign of its first argument, so a clockwise sweep can give a negative offset.
  // Requiring more than zero also avoids repeating a start that is itself a corner.
  if (offset <= 0.0f) offset += kPi / 2.0f;
  // Stopping at 7 keeps the last of the eight slots for the end point. Counter-clockwise from the
  // bottom with amount 0.5, the sweep is 180 degrees and passes corners at offsets 45 and 135,
  // giving five points in all.
  for (float a = offset; a < sweep && n < 7; a += kPi / 2.0f) out[static_cast<std::size_t>(n++)] = OnSquare(start + dir * a);
  out[static_cast<std::size_t>(n++)] = OnSquare(start + dir * sweep);
  return n;
}

// Pos and Uv take the same unit point, so a partial fill uncovers part of the picture instead of
// squeezing all of it into a smaller area.
struct Placement {
  float x0, yTop, w, h;       // screen area, top-left origin
  float u0, v0, u1, v1;       // texture coordinates of the area's left/bottom and right/top
  ImVec2 Pos(UnitPoint p) const { return {x0 + p.s * w, yTop + (1.0f - p.t) * h}; }
  ImVec2 Uv(UnitPoint p) const { return {u0 + p.s * (u1 - u0), v0 + p.t * (v1 - v0)}; }
};

// Every triangle shares pts[0], so four points make two triangles and six indices. An empty fill
// arrives with count 0 and leaves here.
void FillFan(ImDrawList& list, const Placement& at, const UnitPoint* pts, int count, ImU32 col) {
  if (count < 3) return;
  const int tris = count - 2;
  list.PrimReserve(tris * 3, count);
  // Read after PrimReserve, which may restart the index when 16-bit indices run out, and before
  // PrimWriteVtx, which advances it.
  const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (int i = 0; i < count; ++i) list.PrimWriteVtx(at.Pos(pts[i]), at.Uv(pts[i]), col);
  for (int i = 1; i <= tris; ++i) {
    list.PrimWriteIdx(base);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
}

// Looks for a button only on the graphic's own object. The interactable test comes first, so a
// button that takes no clicks fades even while it is pressed.
Color Feedback(const Graphic& g, Color c) {
  const Button* button = g.gameObject().GetComponent<Button>();
  if (!button || !button->IsActiveAndEnabled()) return c;
  if (!button->interactable()) return {c.r, c.g, c.b, c.a * 0.5f};
  if (EventSystem* es = EventSystem::current())
    if (es->PressedButton(EventSystem::kMousePointerId) == button || es->PressedButton(0) == button)
      return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
  return c;
}

// On a screen 600 high, a rectangle with y 100 and height 50 runs from 450 to 500 measured from
// the top.
ImRect ToTopLeft(const Rect& r) {
  const float h = static_cast<float>(Screen::height());
  return ImRect(r.x, h - (r.y + r.height), r.x + r.width, h - r.y);
}
} // namespace

UiPainter::UiPainter() {
  // Paint clears these lists but keeps their capacity, so later frames seldom allocate.
  m_canvases.reserve(8);
  m_graphics.reserve(128);
}

void UiPainter::Paint(World& world, ImDrawList& list) {
  m_canvases.clear();
  ForEachActiveObject(world, [&](GameObject& go) {
    if (auto* c = go.GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->isRootCanvas()) m_canvases.push_back(c);
  });
  // Stable insertion sort by sorting order (few canvases, no allocation).
  for (std::size_t i = 1; i < m_canvases.size(); ++i)
    for (std::size_t j = i; j > 0 && m_canvases[j - 1]->sortingOrder() > m_canvases[j]->sortingOrder(); --j)
      std::swap(m_canvases[j - 1], m_canvases[j]);

  for (Canvas* canvas : m_canvases) {
    m_graphics.clear();
    canvas->CollectGraphics(m_graphics);
    for (Graphic* g : m_graphics) {
      if (auto* image = dynamic_cast<Image*>(g)) PaintImage(*image, list);
      else if (auto* text = dynamic_cast<Text*>(g)) PaintText(*text, list);
    }
  }
}

void UiPainter::PaintImage(const Image& image, ImDrawList& list) {
  const RectTransform* rt = image.rectTransform();
  if (!rt) return;
  const ImRect area = ToTopLeft(rt->ScreenRect());
  const Color color = Feedback(image, image.color());
  if (color.a <= 0.0f || area.GetWidth() <= 0.0f || area.GetHeight() <= 0.0f) return;

  Placement at{area.Min.x, area.Min.y, area.GetWidth(), area.GetHeight(), 0, 0, 1, 1};
  const Sprite* sprite = image.sprite().get();
  const std::shared_ptr<Texture>& texture = sprite ? sprite->texture() : Texture::WhiteTexture();
  // A sprite without a texture gets the default look, flat white, so the branch below that reads
  // the texture's size is not reached with null.
  const TextureLook look = GuiTextures::Look(texture);
  Color tint = color;
  if (look.flat) {
    tint = Multiply(look.color, color);
    // All corners sample the atlas's white pixel, so the vertex colour alone shows and no texture
    // switch splits the batch.
    const ImVec2 white = list._Data->TexUvWhitePixel;
    at.u0 = at.u1 = white.x;
    at.v0 = at.v1 = white.y;
  } else if (sprite) {
    // Pixel rectangle to texture fractions: x 16 and width 32 in a texture 64 wide give u from
    // 0.25 to 0.75.
    const Rect r = sprite->rect();
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    at = {at.x0, at.yTop, at.w, at.h, r.x / tw, r.y / th, (r.x + r.width) / tw, (r.y + r.height) / th};
  }
  const ImU32 col = ToImColor(tint);
  if (!look.flat) list.PushTextureID(look.id);

  std::array<UnitPoint, 8> pts{};
  int count = 4;
  float amount = image.type() == ImageType::Filled ? image.fillAmount() : 1.0f;
  if (amount >= 1.0f || image.type() == ImageType::Simple) {
    pts = {UnitPoint{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  } else if (amount <= 0.0f) {
    count = 0;
  } else if (image.fillMethod() == FillMethod::Horizontal) {
    // With amount 0.3, a left origin covers 0 to 0.3 and any other origin covers 0.7 to 1.
    const float a = image.fillOrigin() == Image::kOriginLeft ? 0.0f : 1.0f - amount, b = a + amount;
    pts = {UnitPoint{a, 0}, {b, 0}, {b, 1}, {a, 1}};
  } else if (image.fillMethod() == FillMethod::Vertical) {
    const float a = image.fillOrigin() == Image::kOriginBottom ? 0.0f : 1.0f - amount, b = a + amount;
    pts = {UnitPoint{0, a}, {1, a}, {1, b}, {0, b}};
  } else {
    count = RadialFan(image.fillOrigin(), image.fillClockwise(), amount, pts);
  }
  FillFan(list, at, pts.data(), count, col);
  if (!look.flat) list.PopTextureID();
}

void UiPainter::PaintText(const Text& text, ImDrawList& list) {
  const RectTransform* rt = text.rectTransform();
  if (!rt || text.text().empty()) return;
  const Canvas* canvas = text.canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const ImRect area = ToTopLeft(rt->ScreenRect());
  const float size = static_cast<float>(text.fontSize()) * scale;
  // Drawn before the text so the text lies on top. The offset follows the canvas scale: at 1.5 the
  // shadow sits 3 pixels right and down.
  if (text.shadowColor().a > 0) {
    const float d = 2 * scale;
    const ImRect shifted(area.Min.x + d, area.Min.y + d, area.Max.x + d, area.Max.y + d);
    DrawAlignedText(list, shifted, text.text(), size, text.alignment(),
                    text.shadowColor(), true, nullptr);
  }
  DrawAlignedText(list, area, text.text(), size, text.alignment(), Feedback(text, text.color()), true, nullptr);
}

} // namespace Engine
