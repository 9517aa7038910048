// Laying out the missions button, the card and its rows.
#include "Game/Missions/MissionsPanel.h"

#include "Engine/Ui/Button.h"
#include "Engine/Ui/RectTransform.h"
#include "Game/Hud/GameHud.h"
#include "Game/Hud/HudSprites.h"
#include "Game/Missions/MissionsController.h"
#include "Game/Scene/SceneBuilding.h"

namespace Vexa {

namespace {
using Engine::Color;
using Engine::RectTransform;
using Engine::TextAnchor;
using Engine::Transform;
using Engine::Vec2;
using SceneBuilding::AddImage;
using SceneBuilding::AddLabel;
using SceneBuilding::Rect;

// Builds the missions button, its badge and the panel, and stores each part the controller needs
// in its scene settings. It must run before the controller's BehaviourAwake, which attaches the
// button listeners, binds the rows to missions and hides the panel. Texts that depend on the
// missions or the gold are created empty here and filled later by the controller's BindRows and
// Refresh.
constexpr Color kInk{0.15f, 0.17f, 0.3f, 1};
constexpr Color kGoldInk{0.72f, 0.46f, 0.02f, 1};
constexpr Color kMuted{0.45f, 0.47f, 0.55f, 1};

// The named rect sets the place and size, and the label added to it carries the text. The label is
// what comes back, so callers can store it and change its text later.
Engine::Text* AddText(Transform& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size, const char* text,
                      int fontSize, Color color, TextAnchor alignment) {
  Engine::Text* label = AddLabel(*Rect(name, parent, anchor, offset, size), "Label", text, fontSize, color);
  label->SetAlignment(alignment);
  return label;
}

// Returns the row with keyName empty; the controller assigns the mission at wake-up.
MissionRow BuildRow(Transform& card, int index) {
  MissionRow row;
  // Offsets run down from the card's top: rows 0, 1 and 2 stand at -160, -264 and -368, with 8
  // units between rows 96 high. A fourth would land at -472, on the countdown line near the card's
  // bottom, so raising kMissionRows needs a taller card.
  RectTransform* r = Rect("MissionRow", card, {0.5f, 1}, {0, -160.0f - 104.0f * index}, {440, 96});
  AddImage(*r, Color::White(), false);
  row.root = &r->gameObject();
  Transform& t = r->transform();
  row.title = AddText(t, "Title", {0, 0.5f}, {165, 20}, {300, 36}, "", 24, kInk, TextAnchor::MiddleLeft);

  RectTransform* track = Rect("ProgressTrack", t, {0, 0.5f}, {125, -18}, {220, 16});
  AddImage(*track, {0.86f, 0.86f, 0.88f, 1}, false);
  RectTransform* fill = RectTransform::CreateObject("ProgressFill", &track->transform());
  // The fill always spans the whole track; the visible part comes from the fill amount, a fraction
  // from 0 to 1 that Refresh sets. That needs the Filled type below.
  fill->StretchToParent();
  row.bar = AddImage(*fill, {0.95f, 0.6f, 0.2f, 1}, false);
  row.bar->SetType(Engine::ImageType::Filled);
  row.bar->SetFillMethod(Engine::FillMethod::Horizontal);
  row.bar->SetFillAmount(0);
  row.progress = AddText(t, "Progress", {0, 0.5f}, {280, -18}, {70, 30}, "", 20, kMuted, TextAnchor::MiddleLeft);

  row.reward = AddText(t, "Reward", {1, 0.5f}, {-65, 24}, {110, 30}, "", 20, kGoldInk, TextAnchor::MiddleCenter);
  RectTransform* claim = Rect("ButtonClaim", t, {1, 0.5f}, {-65, -16}, {110, 48});
  AddImage(*claim, {0.22f, 0.68f, 0.35f, 1}, true);
  AddLabel(*claim, "Label", "CLAIM", 22, Color::White());
  row.claim = claim->gameObject().AddComponent<Engine::Button>();
  // Takes the same place as the claim button: Refresh shows the button while the reward waits and
  // this label once it has been claimed.
  RectTransform* claimed = Rect("Claimed", t, {1, 0.5f}, {-65, -16}, {110, 48});
  AddLabel(*claimed, "Label", "CLAIMED", 20, kMuted);
  row.claimed = &claimed->gameObject();
  return row;
}
} // namespace

void BuildMissionsPanel(Transform& canvas, Transform& safeArea, MissionsController& missions, GameHud& hud) {
  // The restart button's twin in the opposite corner: same size, height and shape.
  RectTransform* open = Rect("ButtonMissions", safeArea, {1, 1}, {-82, -46}, {140, 60});
  AddImage(*open, {0.55f, 0.36f, 0.85f, 1}, true)->SetSprite(HudSprites::RoundedBox());
  AddLabel(*open, "Label", "DAILY", 24, Color::White());
  missions.m_ButtonOpen = open->gameObject().AddComponent<Engine::Button>();
  RectTransform* badge = Rect("Badge", open->transform(), {1, 1}, {-10, -10}, {18, 18});
  AddImage(*badge, {0.9f, 0.2f, 0.2f, 1}, false);
  AddLabel(*badge, "Label", "!", 14, Color::White());
  missions.m_Badge = &badge->gameObject();

  // Created under the canvas, not the safe area, so the dimming also covers the screen's edges
  // outside the safe area.
  RectTransform* panel = RectTransform::CreateObject("MissionsPanel", &canvas);
  panel->StretchToParent();
  missions.m_Panel = &panel->gameObject();
  // Created before the card's frame so that the card lies above it; a tap beside the card lands
  // here and closes the panel.
  RectTransform* backdrop = RectTransform::CreateObject("Backdrop", &panel->transform());
  backdrop->StretchToParent();
  AddImage(*backdrop, {0, 0, 0, 0.55f}, true);
  missions.m_ButtonClose = backdrop->gameObject().AddComponent<Engine::Button>();

  // The card is the backdrop's sibling, so a press on it reaches no button.
  RectTransform* cardArea = RectTransform::CreateObject("SafeArea", &panel->transform());
  cardArea->StretchToParent();
  // Only the card's frame is handed to the HUD for fitting; the backdrop stays stretched over the
  // full canvas.
  hud.m_SafeAreas.emplace_back(cardArea);
  RectTransform* card = Rect("Card", cardArea->transform(), {0.5f, 0.5f}, {0, 0}, {480, 520});
  AddImage(*card, {0.97f, 0.95f, 0.9f, 1}, true);
  Transform& c = card->transform();
  AddText(c, "Title", {0.5f, 1}, {0, -40}, {440, 60}, "DAILY MISSIONS", 36, kInk, TextAnchor::MiddleCenter);
  missions.m_TextGold = AddText(c, "Gold", {0.5f, 1}, {0, -90}, {440, 36}, "", 24, kGoldInk, TextAnchor::MiddleCenter);
  // The order of m_Rows decides which mission a row shows: row i takes the i-th configured name.
  // Rows are appended, so a second call would add another set.
  for (int i = 0; i < kMissionRows; ++i) missions.m_Rows.push_back(BuildRow(c, i));
  // This caption and the countdown share one 440-wide box, aligned to opposite edges, so a longer
  // time grows towards the middle.
  AddText(c, "NextReset", {0.5f, 0}, {0, 70}, {440, 40}, "New missions in", 22, kInk, TextAnchor::MiddleLeft);
  missions.m_TextCountdown = AddText(c, "Countdown", {0.5f, 0}, {0, 70}, {440, 40}, "", 22, kInk, TextAnchor::MiddleRight);
  AddText(c, "Hint", {0.5f, 0}, {0, 26}, {440, 30}, "tap outside to close", 18, kMuted, TextAnchor::MiddleCenter);
}

} // namespace Vexa
